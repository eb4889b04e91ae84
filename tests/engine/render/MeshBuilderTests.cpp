#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/render/MeshBuilder.hpp"

using namespace Engine;

namespace {

struct ShapeCase {
    const char* name;
    MeshShape shape;
    // The collider each shape stands for: the box and the rounded box fill BoxCollider's unit
    // size, the sphere has SphereCollider's radius 0.5, the capsule CapsuleCollider's radius 0.5
    // and height 2; the cylinder and the cone fill the unit cube like the box.
    Vector3 halfExtents;
    // The solid's exact volume; the tessellation comes out a little smaller.
    double volume;
    // The farthest point from the centre: a corner, a pole, a rim.
    float boundingRadius;
};

constexpr double kPi = 3.14159265358979;
// Rounded box: the core, its six face slabs, twelve quarter cylinders along the edges and eight
// sphere octants at the corners, for the default edge radius.
constexpr double kEdge = 0.08;
constexpr double kCore = 1.0 - 2.0 * kEdge;
constexpr double kRoundedBoxVolume = kCore * kCore * kCore + 6.0 * kCore * kCore * kEdge +
                                     3.0 * kPi * kEdge * kEdge * kCore +
                                     4.0 / 3.0 * kPi * kEdge * kEdge * kEdge;

const ShapeCase kShapes[] = {
    {"Box", MeshShape::Box, {0.5f, 0.5f, 0.5f}, 1.0, 0.8660254f},
    {"Sphere", MeshShape::Sphere, {0.5f, 0.5f, 0.5f}, 4.0 / 3.0 * kPi * 0.125, 0.5f},
    {"Capsule", MeshShape::Capsule, {0.5f, 1.0f, 0.5f}, kPi * 0.25 * 1.0 + 4.0 / 3.0 * kPi * 0.125, 1.0f},
    {"Cylinder", MeshShape::Cylinder, {0.5f, 0.5f, 0.5f}, kPi * 0.25, 0.7071068f},
    {"Cone", MeshShape::Cone, {0.5f, 0.5f, 0.5f}, kPi * 0.25 / 3.0, 0.7071068f},
    // A corner: the core's corner plus the edge radius along the diagonal.
    {"RoundedBox",
     MeshShape::RoundedBox,
     {0.5f, 0.5f, 0.5f},
     kRoundedBoxVolume,
     static_cast<float>(1.7320508 * (0.5 - kEdge) + kEdge)},
    {"Pillar", MeshShape::Pillar, {0.5f, 0.5f, 0.5f}, 1.0, 0.8660254f},
    // Pappus over the coin's profile (area 0.362, centroid at radius 0.27702); the farthest points
    // are the rims' inner corners at (0.44, +-0.5).
    {"Coin", MeshShape::Coin, {0.5f, 0.5f, 0.5f}, 0.6300778, 0.6660330f},
};

class RenderMeshBuilderShape : public ::testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override { geometry = MeshBuilder::Build(GetParam().shape); }

    Vector3 At(std::uint32_t index) const { return geometry.vertices.at(index).position; }

    // Vertices that share a position (seams, sharp edges) count as one point.
    std::uint32_t WeldedId(std::uint32_t index) {
        const Vector3 p = At(index);
        const auto key =
            std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        return welded.try_emplace(key, static_cast<std::uint32_t>(welded.size())).first->second;
    }

    MeshGeometry geometry;
    std::map<std::tuple<long, long, long>, std::uint32_t> welded;
};

TEST_P(RenderMeshBuilderShape, IsClosedWithEveryEdgeWoundOppositeWaysByItsTwoTriangles) {
    ASSERT_EQ(geometry.indices.size() % 3, 0u);
    ASSERT_FALSE(geometry.indices.empty());
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directedEdges;
    for (std::size_t t = 0; t < geometry.indices.size(); t += 3) {
        const std::uint32_t corners[3] = {WeldedId(geometry.indices[t]), WeldedId(geometry.indices[t + 1]),
                                          WeldedId(geometry.indices[t + 2])};
        for (int k = 0; k < 3; ++k) {
            ++directedEdges[{corners[k], corners[(k + 1) % 3]}];
        }
    }
    for (const auto& [edge, uses] : directedEdges) {
        EXPECT_EQ(uses, 1) << "edge " << edge.first << "-" << edge.second << " is wound the same way twice";
        const auto reverse = directedEdges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != directedEdges.end())
            << "edge " << edge.first << "-" << edge.second << " is open";
    }
}

TEST_P(RenderMeshBuilderShape, TrianglesFaceOutwardsAlongTheirVertexNormals) {
    // The signed volume is positive only when the triangles wind outwards (what culling keeps).
    double volume = 0.0;
    for (std::size_t t = 0; t < geometry.indices.size(); t += 3) {
        const Vector3 a = At(geometry.indices[t]);
        const Vector3 b = At(geometry.indices[t + 1]);
        const Vector3 c = At(geometry.indices[t + 2]);
        const Vector3 facing = Vector3::Cross(b - a, c - a);
        ASSERT_GT(facing.magnitude(), 1e-7f) << "degenerate triangle " << t / 3;
        volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
        for (std::size_t k = 0; k < 3; ++k) {
            const Vector3 normal = geometry.vertices[geometry.indices[t + k]].normal;
            EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
            EXPECT_GT(Vector3::Dot(facing.normalized(), normal), 0.0f)
                << "triangle " << t / 3 << " corner " << k;
        }
    }
    EXPECT_NEAR(volume, GetParam().volume, 0.03 * GetParam().volume);
}

TEST_P(RenderMeshBuilderShape, FillsTheBoundsOfItsColliderWithUvsInTheUnitSquare) {
    Vector3 low{1e9f, 1e9f, 1e9f};
    Vector3 high = -low;
    for (const MeshVertex& vertex : geometry.vertices) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y),
               std::min(low.z, vertex.position.z)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y),
                std::max(high.z, vertex.position.z)};
        EXPECT_GE(vertex.uv.x, 0.0f);
        EXPECT_LE(vertex.uv.x, 1.0f);
        EXPECT_GE(vertex.uv.y, 0.0f);
        EXPECT_LE(vertex.uv.y, 1.0f);
    }
    const Vector3 half = GetParam().halfExtents;
    EXPECT_TRUE(high == half) << high;
    EXPECT_TRUE(low == -half) << low;
    EXPECT_NEAR(MeshBuilder::BoundingRadius(geometry), GetParam().boundingRadius, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(AllShapes, RenderMeshBuilderShape, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST(RenderMeshBuilder, CoinFacesAreSunkFieldsInsideRaisedRims) {
    int field = 0;
    int rim = 0;
    for (const MeshVertex& vertex : MeshBuilder::Coin().vertices) {
        if (std::fabs(vertex.normal.y) < 0.999f) {
            continue;
        }
        const float radius = std::hypot(vertex.position.x, vertex.position.z);
        // Flat pieces: the field, sunk to 0.3 from the middle, and the rim's top at the full 0.5.
        if (radius <= 0.3001f) {
            EXPECT_NEAR(std::fabs(vertex.position.y), 0.3f, 1e-6f) << vertex.position;
            ++field;
        } else {
            EXPECT_NEAR(std::fabs(vertex.position.y), 0.5f, 1e-6f) << vertex.position;
            EXPECT_GE(radius, 0.3599f) << vertex.position;
            ++rim;
        }
        // Each face looks away from the middle.
        EXPECT_GT(vertex.normal.y * vertex.position.y, 0.0f) << vertex.position;
    }
    EXPECT_GT(field, 0);
    EXPECT_GT(rim, 0);
}

TEST(RenderMeshBuilder, RoundSurfacesAreSmoothAndCapsAndBoxFacesAreFlat) {
    // Smooth: a sphere's normal is its position's direction (no facets in the lighting).
    for (const MeshVertex& vertex : MeshBuilder::Sphere().vertices) {
        EXPECT_TRUE(vertex.normal == vertex.position.normalized()) << vertex.position;
    }
    // Sharp: every box normal is one of the six axes, and a cylinder's caps are flat.
    for (const MeshVertex& vertex : MeshBuilder::Box().vertices) {
        const Vector3 n = vertex.normal;
        EXPECT_FLOAT_EQ(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.0f) << n;
    }
    for (const MeshVertex& vertex : MeshBuilder::Cylinder().vertices) {
        const bool onCap = std::fabs(vertex.normal.y) > 0.5f;
        if (onCap) {
            EXPECT_FLOAT_EQ(vertex.position.y, vertex.normal.y * 0.5f);
        } else {
            EXPECT_NEAR(vertex.normal.y, 0.0f, 1e-6f);
        }
    }
}

TEST(RenderMeshBuilder, PicturesOnBoxFacesAreUprightAndNotMirroredSeenFromOutside) {
    // The face a camera looking along +z sees, and the one a camera looking along -x sees.
    int front = 0;
    int side = 0;
    for (const MeshVertex& vertex : MeshBuilder::Box().vertices) {
        if (vertex.normal == Vector3{0, 0, -1}) {
            EXPECT_FLOAT_EQ(vertex.uv.x, vertex.position.x + 0.5f);
            EXPECT_FLOAT_EQ(vertex.uv.y, vertex.position.y + 0.5f);
            ++front;
        } else if (vertex.normal == Vector3{1, 0, 0}) {
            EXPECT_FLOAT_EQ(vertex.uv.x, vertex.position.z + 0.5f);
            EXPECT_FLOAT_EQ(vertex.uv.y, vertex.position.y + 0.5f);
            ++side;
        }
    }
    EXPECT_EQ(front, 4);
    EXPECT_EQ(side, 4);
}

TEST(RenderMeshBuilder, ConeApexIsAtTheTop) {
    // The content points beaks and spikes by turning +y: the apex must be there.
    int atApex = 0;
    for (const MeshVertex& vertex : MeshBuilder::Cone().vertices) {
        if (vertex.position.y > 0.49f) {
            EXPECT_NEAR(std::hypot(vertex.position.x, vertex.position.z), 0.0f, 1e-6f);
            ++atApex;
        }
    }
    EXPECT_GT(atApex, 0);
}

TEST(RenderMeshBuilder, QuadFacesTheCameraWithThePictureUpright) {
    const MeshGeometry quad = MeshBuilder::Quad();
    ASSERT_EQ(quad.indices.size(), 6u);
    for (std::size_t t = 0; t < quad.indices.size(); t += 3) {
        const Vector3 a = quad.vertices[quad.indices[t]].position;
        const Vector3 facing = Vector3::Cross(quad.vertices[quad.indices[t + 1]].position - a,
                                              quad.vertices[quad.indices[t + 2]].position - a);
        EXPECT_LT(facing.z, 0.0f);
    }
    for (const MeshVertex& vertex : quad.vertices) {
        EXPECT_FLOAT_EQ(vertex.uv.x, vertex.position.x + 0.5f);
        EXPECT_FLOAT_EQ(vertex.uv.y, vertex.position.y + 0.5f);
    }
}

TEST(RenderMeshBuilder, RejectsTessellationsThatCannotCloseAShape) {
    EXPECT_THROW(MeshBuilder::Sphere(2, 8), ArgumentOutOfRangeException);
    EXPECT_THROW(MeshBuilder::Sphere(8, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(MeshBuilder::Capsule(8, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(MeshBuilder::Cylinder(2), ArgumentOutOfRangeException);
    EXPECT_THROW(MeshBuilder::Cone(1), ArgumentOutOfRangeException);
    EXPECT_THROW(MeshBuilder::RoundedBox(0.5f), ArgumentOutOfRangeException);
    EXPECT_THROW(MeshBuilder::RoundedBox(0.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(MeshBuilder::RoundedBox(0.1f, 0), ArgumentOutOfRangeException);
}

}  // namespace
