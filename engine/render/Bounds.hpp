#pragma once

#include "engine/core/Vector3.hpp"

namespace Engine {

// An axis-aligned box in world units: its centre and its half sizes.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    static Bounds MinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
};

}  // namespace Engine
