#include "engine/render/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

#include "engine/core/Exceptions.hpp"

namespace Engine {

namespace {

// A point of a lathe profile in the (radius, y) half-plane, with the surface normal there.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadius;
    float normalY;
    float v;
};

// A smooth run of profile points; runs meet at sharp edges (a cap's rim), so each has its own
// vertices. Points run from the bottom towards the top around the outside of the shape.
using ProfileRun = std::vector<ProfilePoint>;

void AddTriangle(MeshGeometry& geometry, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    geometry.indices.insert(geometry.indices.end(), {a, b, c});
}

// Revolves each run around the y axis. A ring of radius 0 (a pole, an apex) gets one triangle
// per segment instead of a degenerate quad, and its normals point halfway across each segment.
void Revolve(MeshGeometry& geometry, const std::vector<ProfileRun>& runs, int segments) {
    const float step = 2.0f * Mathf::PI / static_cast<float>(segments);
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    for (const ProfileRun& run : runs) {
        const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
        for (const ProfilePoint& point : run) {
            const float shift = point.radius == 0.0f ? 0.5f : 0.0f;
            for (int s = 0; s <= segments; ++s) {
                const float positionAngle = static_cast<float>(s) * step;
                const float normalAngle = (static_cast<float>(s) + shift) * step;
                const float u = static_cast<float>(s) / static_cast<float>(segments);
                geometry.vertices.push_back(
                    {{point.radius * std::cos(positionAngle), point.y,
                      point.radius * std::sin(positionAngle)},
                     Vector3{point.normalRadius * std::cos(normalAngle), point.normalY,
                             point.normalRadius * std::sin(normalAngle)}
                         .normalized(),
                     {u, point.v}});
            }
        }
        for (std::size_t k = 0; k + 1 < run.size(); ++k) {
            const bool lowerIsPole = run[k].radius == 0.0f;
            const bool upperIsPole = run[k + 1].radius == 0.0f;
            for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
                const std::uint32_t a = first + static_cast<std::uint32_t>(k) * ring + s;
                const std::uint32_t b = a + 1;
                const std::uint32_t c = a + ring;
                const std::uint32_t d = c + 1;
                if (!lowerIsPole) {
                    AddTriangle(geometry, a, c, b);
                }
                if (!upperIsPole) {
                    AddTriangle(geometry, b, c, d);
                }
            }
        }
    }
}

// A flat disc at height y facing down (the bottom cap) or up (the top cap), as a run.
ProfileRun Cap(float radius, float y, bool facingUp) {
    const float normalY = facingUp ? 1.0f : -1.0f;
    if (facingUp) {
        return {{radius, y, 0.0f, normalY, 0.0f}, {0.0f, y, 0.0f, normalY, 1.0f}};
    }
    return {{0.0f, y, 0.0f, normalY, 0.0f}, {radius, y, 0.0f, normalY, 1.0f}};
}

// A quarter circle of the given radius around (0, centreY), from angle `from` to `to`
// (radians, 0 = outwards, pi/2 = up), with v running from v0 to v1.
void AppendArc(ProfileRun& run, float radius, float centreY, float from, float to, int steps, float v0,
               float v1) {
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float angle = from + (to - from) * t;
        float c = std::cos(angle);
        // A pole sits exactly on the axis, so its ring collapses to one point.
        if (std::fabs(c) < 1e-6f) {
            c = 0.0f;
        }
        run.push_back(
            {radius * c, centreY + radius * std::sin(angle), c, std::sin(angle), v0 + (v1 - v0) * t});
    }
}

struct Face {
    Vector3 normal;
    // A viewer outside the face sees `right` to the right and `up` upwards: in this left-handed
    // world right = Cross(normal, up), so a picture on the face is not mirrored.
    Vector3 right;
    Vector3 up;
};

constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

// A grid over each face of the unit cube at the given coordinates (ascending, from -0.5 to 0.5),
// each point moved by place (which sets its position and normal).
template <class Place>
MeshGeometry FaceGrids(const std::vector<float>& coordinates, Place place) {
    MeshGeometry geometry;
    const auto count = static_cast<std::uint32_t>(coordinates.size());
    for (const Face& face : kFaces) {
        const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
        for (std::uint32_t j = 0; j < count; ++j) {
            for (std::uint32_t i = 0; i < count; ++i) {
                const Vector3 onCube =
                    face.normal * 0.5f + face.right * coordinates[i] + face.up * coordinates[j];
                MeshVertex vertex{onCube, face.normal, {coordinates[i] + 0.5f, coordinates[j] + 0.5f}};
                place(vertex);
                geometry.vertices.push_back(vertex);
            }
        }
        for (std::uint32_t j = 0; j + 1 < count; ++j) {
            for (std::uint32_t i = 0; i + 1 < count; ++i) {
                const std::uint32_t p00 = first + j * count + i;
                const std::uint32_t p10 = p00 + 1;
                const std::uint32_t p01 = p00 + count;
                const std::uint32_t p11 = p01 + 1;
                // Cross(up, right) is the outward normal.
                AddTriangle(geometry, p00, p01, p10);
                AddTriangle(geometry, p10, p01, p11);
            }
        }
    }
    return geometry;
}

void RequireAtLeast(int value, int minimum, const char* name) {
    if (value < minimum) {
        throw ArgumentOutOfRangeException(name, std::to_string(value));
    }
}

}  // namespace

MeshGeometry MeshBuilder::Build(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box:
            return Box();
        case MeshShape::Sphere:
            return Sphere();
        case MeshShape::Capsule:
            return Capsule();
        case MeshShape::Cylinder:
            return Cylinder();
        case MeshShape::Cone:
            return Cone();
        case MeshShape::RoundedBox:
            return RoundedBox();
        case MeshShape::Pillar:
            return Box();
        case MeshShape::Coin:
            return Coin();
    }
    throw ArgumentOutOfRangeException("shape", std::to_string(static_cast<int>(shape)));
}

MeshGeometry MeshBuilder::Box() {
    return FaceGrids({-0.5f, 0.5f}, [](MeshVertex&) {});
}

MeshGeometry MeshBuilder::Sphere(int segments, int rings) {
    RequireAtLeast(segments, 3, "segments");
    RequireAtLeast(rings, 2, "rings");
    ProfileRun run;
    AppendArc(run, 0.5f, 0.0f, -0.5f * Mathf::PI, 0.5f * Mathf::PI, rings, 0.0f, 1.0f);
    MeshGeometry geometry;
    Revolve(geometry, {run}, segments);
    return geometry;
}

MeshGeometry MeshBuilder::Capsule(int segments, int capRings) {
    RequireAtLeast(segments, 3, "segments");
    RequireAtLeast(capRings, 1, "capRings");
    // Two half spheres of radius 0.5 centred 0.5 above and below the middle: 2 tall in all. The
    // straight middle is the quad between the two equators.
    ProfileRun run;
    AppendArc(run, 0.5f, -0.5f, -0.5f * Mathf::PI, 0.0f, capRings, 0.0f, 0.25f);
    AppendArc(run, 0.5f, 0.5f, 0.0f, 0.5f * Mathf::PI, capRings, 0.75f, 1.0f);
    MeshGeometry geometry;
    Revolve(geometry, {run}, segments);
    return geometry;
}

MeshGeometry MeshBuilder::Cylinder(int segments) {
    RequireAtLeast(segments, 3, "segments");
    const ProfileRun side = {{0.5f, -0.5f, 1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f, 1.0f}};
    MeshGeometry geometry;
    Revolve(geometry, {Cap(0.5f, -0.5f, false), side, Cap(0.5f, 0.5f, true)}, segments);
    return geometry;
}

MeshGeometry MeshBuilder::Cone(int segments) {
    RequireAtLeast(segments, 3, "segments");
    // The side leans in by radius / height = 0.5; its normal is perpendicular to that slope.
    const float slopeLength = std::sqrt(1.0f + 0.25f);
    const float normalRadius = 1.0f / slopeLength;
    const float normalY = 0.5f / slopeLength;
    const ProfileRun side = {{0.5f, -0.5f, normalRadius, normalY, 0.0f},
                             {0.0f, 0.5f, normalRadius, normalY, 1.0f}};
    MeshGeometry geometry;
    Revolve(geometry, {Cap(0.5f, -0.5f, false), side}, segments);
    return geometry;
}

MeshGeometry MeshBuilder::Coin(int segments) {
    RequireAtLeast(segments, 3, "segments");
    // The profile of the lower half, from the field's edge outwards and up to the middle of the
    // coin's edge; the upper half mirrors it. Each piece is flat, so each is its own run with the
    // piece's own normal (a sharp crease between pieces reads as a struck edge).
    struct Corner {
        float radius;
        float y;
    };
    constexpr Corner lower[] = {{0.30f, -0.30f}, {0.36f, -0.50f}, {0.44f, -0.50f}, {0.50f, -0.40f}};
    std::vector<Corner> outline(std::begin(lower), std::end(lower));
    for (auto it = std::rbegin(lower); it != std::rend(lower); ++it) {
        outline.push_back({it->radius, -it->y});
    }
    const float field = lower[0].radius;
    std::vector<ProfileRun> runs{Cap(field, lower[0].y, false)};
    const float pieces = static_cast<float>(outline.size() - 1);
    for (std::size_t k = 0; k + 1 < outline.size(); ++k) {
        const Corner a = outline[k];
        const Corner b = outline[k + 1];
        // Seen from outside the profile runs upwards, so the outward normal is its direction
        // turned a quarter clockwise.
        const float length = std::hypot(b.radius - a.radius, b.y - a.y);
        const float normalRadius = (b.y - a.y) / length;
        const float normalY = -(b.radius - a.radius) / length;
        const float v0 = static_cast<float>(k) / pieces;
        const float v1 = static_cast<float>(k + 1) / pieces;
        runs.push_back(
            {{a.radius, a.y, normalRadius, normalY, v0}, {b.radius, b.y, normalRadius, normalY, v1}});
    }
    runs.push_back(Cap(field, -lower[0].y, true));
    MeshGeometry geometry;
    Revolve(geometry, runs, segments);
    return geometry;
}

MeshGeometry MeshBuilder::RoundedBox(float edgeRadius, int edgeSteps) {
    if (!(edgeRadius > 0.0f && edgeRadius < 0.5f)) {
        throw ArgumentOutOfRangeException("edgeRadius", std::to_string(edgeRadius));
    }
    RequireAtLeast(edgeSteps, 1, "edgeSteps");
    // Each face's grid reaches halfway round its edges: the last 45 degrees of every edge belong
    // to each of the two faces that meet there. The grid lines sit at equal angles, so each step
    // turns the normal by the same amount.
    // The first line sits on the box's side exactly, where tan(45 degrees) in floats would miss it.
    std::vector<float> lowSide{-0.5f};
    for (int k = 1; k <= edgeSteps; ++k) {
        const float angle =
            0.25f * Mathf::PI * (1.0f - static_cast<float>(k) / static_cast<float>(edgeSteps));
        lowSide.push_back(-0.5f + edgeRadius - edgeRadius * std::tan(angle));
    }
    std::vector<float> coordinates = lowSide;
    for (auto it = lowSide.rbegin(); it != lowSide.rend(); ++it) {
        coordinates.push_back(-*it);
    }
    const float inner = 0.5f - edgeRadius;
    return FaceGrids(coordinates, [&](MeshVertex& vertex) {
        const Vector3 core{std::clamp(vertex.position.x, -inner, inner),
                           std::clamp(vertex.position.y, -inner, inner),
                           std::clamp(vertex.position.z, -inner, inner)};
        vertex.normal = (vertex.position - core).normalized();
        vertex.position = core + vertex.normal * edgeRadius;
    });
}

MeshGeometry MeshBuilder::Quad() {
    MeshGeometry geometry;
    const Vector3 normal{0.0f, 0.0f, -1.0f};
    geometry.vertices = {{{-0.5f, -0.5f, 0.0f}, normal, {0.0f, 0.0f}},
                         {{0.5f, -0.5f, 0.0f}, normal, {1.0f, 0.0f}},
                         {{-0.5f, 0.5f, 0.0f}, normal, {0.0f, 1.0f}},
                         {{0.5f, 0.5f, 0.0f}, normal, {1.0f, 1.0f}}};
    geometry.indices = {0, 2, 1, 1, 2, 3};
    return geometry;
}

float MeshBuilder::BoundingRadius(const MeshGeometry& geometry) {
    float largest = 0.0f;
    for (const MeshVertex& vertex : geometry.vertices) {
        largest = std::max(largest, vertex.position.sqrMagnitude());
    }
    return std::sqrt(largest);
}

}  // namespace Engine
