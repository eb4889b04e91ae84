#pragma once

#include "engine/core/Vector3.hpp"

namespace Engine {

// The points p with Dot(normal, p) + distance = 0; normal has unit length, and the side it points
// to has positive distances.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
};

}  // namespace Engine
