#include "engine/render/FrameView.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace Engine {

FrameView FrameView::Of(const Camera& camera, float aspect) {
    const Transform& transform = camera.transform();
    FrameView frame;
    frame.position = transform.position();
    const Quaternion rotation = transform.rotation();
    frame.right = rotation * Vector3::right();
    frame.up = rotation * Vector3::up();
    frame.forward = rotation * Vector3::forward();
    frame.orthographic = camera.orthographic;
    frame.nearPlane = camera.nearClipPlane;
    frame.farPlane = camera.farClipPlane;
    frame.view = Matrix4x4::View(frame.position, rotation);
    if (camera.orthographic) {
        frame.halfHeight = camera.orthographicSize;
        frame.projection =
            Matrix4x4::Orthographic(camera.orthographicSize, aspect, frame.nearPlane, frame.farPlane);
    } else {
        frame.halfHeight = std::tan(0.5f * camera.fieldOfView * Mathf::Deg2Rad);
        frame.projection =
            Matrix4x4::Perspective(camera.fieldOfView, aspect, frame.nearPlane, frame.farPlane);
    }
    frame.halfWidth = frame.halfHeight * aspect;
    frame.viewProjection = frame.projection * frame.view;
    return frame;
}

bool FrameView::SphereVisible(Vector3 c, float radius) const {
    if (c.z + radius < nearPlane || c.z - radius > farPlane) {
        return false;
    }
    if (orthographic) {
        return std::fabs(c.x) - radius <= halfWidth && std::fabs(c.y) - radius <= halfHeight;
    }
    // The side planes pass through the eye; each test is the centre's distance outside a plane.
    const auto inside = [&](float across, float half) {
        return std::fabs(across) - c.z * half <= radius * std::sqrt(1.0f + half * half);
    };
    return inside(c.x, halfWidth) && inside(c.y, halfHeight);
}

Matrix4x4 FrameView::LocalToWorld(const Transform& transform) {
    const Matrix4x4 local =
        Matrix4x4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    const Transform* parent = transform.parent();
    return parent != nullptr ? LocalToWorld(*parent) * local : local;
}

}  // namespace Engine
