/*
 * Turns particles and trails into world-space vertices that face the camera, appended to a list
 * the caller owns and may share between many systems. Both methods work from the camera axes in
 * View: particles use right and up directly, while each trail point works out its own sideways
 * direction.
 */
#include "engine/render/BillboardBuilder.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace Engine {

void BillboardBuilder::AppendParticles(const ParticleSystem& system, const View& view,
                                       std::vector<BlendVertex>& out) {
    for (const ParticleSystem::Particle& particle : system.particles()) {
        const Vector3 centre = system.WorldPositionOf(particle);
        const float half = 0.5f * system.SizeOf(particle);
        const Color color = system.ColorOf(particle);
        const Vector3 right = view.right * half;
        const Vector3 up = view.up * half;
        const BlendVertex bottomLeft{centre - right - up, {0.0f, 0.0f}, color};
        const BlendVertex bottomRight{centre + right - up, {1.0f, 0.0f}, color};
        const BlendVertex topLeft{centre - right + up, {0.0f, 1.0f}, color};
        const BlendVertex topRight{centre + right + up, {1.0f, 1.0f}, color};
        // The two triangles share the diagonal from top left to bottom right and wind the same
        // way.
        out.insert(out.end(), {bottomLeft, bottomRight, topLeft, topLeft, bottomRight, topRight});
    }
}

int BillboardBuilder::AppendTrail(const TrailRenderer& trail, const View& view,
                                  std::vector<BlendVertex>& out) {
    const std::vector<TrailRenderer::Point>& points = trail.points();
    if (points.size() < 2) {
        return 0;
    }
    Vector3 side = view.right;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3 position = points[i].position;
        // The ribbon turns about its own direction to face the camera.
        const Vector3 along =
            points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
        // An orthographic camera looks along parallel rays, so its direction is the same for every
        // point.
        const Vector3 toCamera = view.orthographic ? -view.forward : view.position - position;
        const Vector3 turned = Vector3::Cross(along, toCamera).normalized();
        // Where the trail runs straight at the camera (or has not moved) the last side holds.
        if (turned.sqrMagnitude() > 0.0f) {
            side = turned;
        }
        // With time 2, widths 0.4 to 0 and age 0.5, the fraction is 0.25, the width 0.3 and the
        // half width 0.15. A time of zero or less counts as fully aged.
        const float age = trail.time > 0.0f ? Mathf::Clamp01(points[i].age / trail.time) : 1.0f;
        const float halfWidth = 0.5f * Mathf::Lerp(trail.startWidth, trail.endWidth, age);
        const Color color = trail.color.Evaluate(age);
        // The first uv coordinate stays at the sprite's centre, so the soft edge fades across the
        // ribbon and not along it.
        out.push_back({position - side * halfWidth, {0.5f, 0.0f}, color});
        out.push_back({position + side * halfWidth, {0.5f, 1.0f}, color});
    }
    return static_cast<int>(2 * points.size());
}

}  // namespace Engine
