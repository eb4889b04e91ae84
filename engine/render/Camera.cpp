/*
 * Maps points between the world and the viewport; both directions share HalfHeightAt, which keeps
 * them inverse to each other. Enabling and disabling add the camera to and take it from the
 * current Runtime's CameraRegistry, which answers main and the count.
 */
#include "engine/render/Camera.hpp"

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/CameraRegistry.hpp"

namespace Engine {

Camera* Camera::main() {
    const CameraRegistry* registry = Runtime::Current().FindSubsystem<CameraRegistry>();
    return registry != nullptr ? registry->Main() : nullptr;
}

int Camera::allCamerasCount() {
    const CameraRegistry* registry = Runtime::Current().FindSubsystem<CameraRegistry>();
    return registry != nullptr ? static_cast<int>(registry->count()) : 0;
}

void Camera::OnEnable() {
    Runtime::Current().GetSubsystem<CameraRegistry>().Add(*this);
}

void Camera::OnDisable() {
    // Only looks a registry up, so disabling with none present does nothing.
    if (CameraRegistry* registry = Runtime::Current().FindSubsystem<CameraRegistry>()) {
        registry->Remove(*this);
    }
}

float Camera::HalfHeightAt(float z) const {
    // At 60 degrees and z = 10 this is 10 * tan(30°), about 5.77; the orthographic case ignores z.
    return orthographic ? orthographicSize : z * std::tan(0.5f * fieldOfView * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& view = transform();
    const Vector3 local = Quaternion::Inverse(view.rotation()) * (world - view.position());
    const float halfHeight = HalfHeightAt(local.z);
    const float halfWidth = halfHeight * aspect;
    return {0.5f + 0.5f * local.x / halfWidth - lensShift.x, 0.5f + 0.5f * local.y / halfHeight - lensShift.y,
            local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& view = transform();
    const float halfHeight = HalfHeightAt(viewport.z);
    // Adds the shift back before scaling, reversing the order above: unshifted, x = 0.75 lands
    // half a half-width right of centre.
    const Vector3 local{(2.0f * (viewport.x + lensShift.x) - 1.0f) * halfHeight * aspect,
                        (2.0f * (viewport.y + lensShift.y) - 1.0f) * halfHeight, viewport.z};
    return view.position() + view.rotation() * local;
}

}  // namespace Engine
