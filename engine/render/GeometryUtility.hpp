#pragma once

#include <array>

#include "engine/render/Bounds.hpp"
#include "engine/render/Plane.hpp"

namespace Engine {

class Camera;

// Frustum tests in world space, for code that asks what a camera sees (the renderer culls with
// FrameView in the camera's own frame).
class GeometryUtility {
public:
    GeometryUtility() = delete;

    // Left, right, bottom, top, near, far; every normal points into the view. The camera's
    // aspect, field of view or orthographic size, clip planes and lens shift shape them.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // False only when the box lies wholly outside one of the planes; a box that touches a plane
    // counts as inside.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace Engine
