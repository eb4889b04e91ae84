#include "engine/render/GeometryUtility.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace Engine {

namespace {

// A plane given in the camera's frame (x right, y up, z forward), carried into the world.
Plane ToWorld(Vector3 localNormal, float localDistance, Vector3 origin, Quaternion rotation) {
    const float length = localNormal.magnitude();
    const Vector3 normal = rotation * (localNormal / length);
    return {normal, localDistance / length - Vector3::Dot(normal, origin)};
}

}  // namespace

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    const Transform& transform = camera.transform();
    const Vector3 origin = transform.position();
    const Quaternion rotation = transform.rotation();
    // Half the view's height: at distance 1 in perspective, everywhere in orthographic. The view
    // spans [low, high] across each axis; a lens shift moves both bounds.
    const float halfHeight =
        camera.orthographic ? camera.orthographicSize : std::tan(0.5f * camera.fieldOfView * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * camera.aspect;
    const float lowX = halfWidth * (2.0f * camera.lensShift.x - 1.0f);
    const float highX = halfWidth * (2.0f * camera.lensShift.x + 1.0f);
    const float lowY = halfHeight * (2.0f * camera.lensShift.y - 1.0f);
    const float highY = halfHeight * (2.0f * camera.lensShift.y + 1.0f);
    std::array<Plane, 6> planes;
    if (camera.orthographic) {
        planes[0] = ToWorld({1, 0, 0}, -lowX, origin, rotation);
        planes[1] = ToWorld({-1, 0, 0}, highX, origin, rotation);
        planes[2] = ToWorld({0, 1, 0}, -lowY, origin, rotation);
        planes[3] = ToWorld({0, -1, 0}, highY, origin, rotation);
    } else {
        // The side planes pass through the eye: x >= lowX * z and so on.
        planes[0] = ToWorld({1, 0, -lowX}, 0.0f, origin, rotation);
        planes[1] = ToWorld({-1, 0, highX}, 0.0f, origin, rotation);
        planes[2] = ToWorld({0, 1, -lowY}, 0.0f, origin, rotation);
        planes[3] = ToWorld({0, -1, highY}, 0.0f, origin, rotation);
    }
    planes[4] = ToWorld({0, 0, 1}, -camera.nearClipPlane, origin, rotation);
    planes[5] = ToWorld({0, 0, -1}, camera.farClipPlane, origin, rotation);
    return planes;
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The box's reach towards the plane's inner side: the corner that lies furthest along the normal.
        const float reach = std::abs(plane.normal.x) * bounds.extents.x +
                            std::abs(plane.normal.y) * bounds.extents.y +
                            std::abs(plane.normal.z) * bounds.extents.z;
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
