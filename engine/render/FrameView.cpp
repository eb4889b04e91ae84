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
    // The shift slides the clip-space picture; w is 1 (orthographic) or the distance (perspective),
    // so the offset goes in the column that w multiplies.
    frame.shift = camera.lensShift;
    const int shiftColumn = camera.orthographic ? 3 : 2;
    frame.projection(0, shiftColumn) -= 2.0f * frame.shift.x;
    frame.projection(1, shiftColumn) -= 2.0f * frame.shift.y;
    frame.viewProjection = frame.projection * frame.view;
    return frame;
}

bool FrameView::SphereVisible(Vector3 c, float radius) const {
    if (c.z + radius < nearPlane || c.z - radius > farPlane) {
        return false;
    }
    // The view spans [low, high] across each axis (at distance 1 in perspective); a lens shift
    // moves both bounds.
    const float lowX = halfWidth * (2.0f * shift.x - 1.0f);
    const float highX = halfWidth * (2.0f * shift.x + 1.0f);
    const float lowY = halfHeight * (2.0f * shift.y - 1.0f);
    const float highY = halfHeight * (2.0f * shift.y + 1.0f);
    if (orthographic) {
        return c.x + radius >= lowX && c.x - radius <= highX && c.y + radius >= lowY && c.y - radius <= highY;
    }
    // The side planes pass through the eye; each test is the centre's distance outside a plane
    // across = slope * z, measured along the plane's normal.
    const auto outside = [&](float across, float slope) {
        return (across - slope * c.z) / std::sqrt(1.0f + slope * slope);
    };
    return outside(c.x, highX) <= radius && -outside(c.x, lowX) <= radius && outside(c.y, highY) <= radius &&
           -outside(c.y, lowY) <= radius;
}

Matrix4x4 FrameView::LocalToWorld(const Transform& transform) {
    const Matrix4x4 local =
        Matrix4x4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    const Transform* parent = transform.parent();
    return parent != nullptr ? LocalToWorld(*parent) * local : local;
}

}  // namespace Engine
