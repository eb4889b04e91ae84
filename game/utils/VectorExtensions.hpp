#pragma once

#include "engine/core/Vector3.hpp"

namespace VeltranUtils::Vector {

// Vectors are values: these return a changed copy and leave the argument alone.
class VectorExtensions {
public:
    VectorExtensions() = delete;

    static constexpr Engine::Vector3 SetX(Engine::Vector3 vector3, float x) {
        return {x, vector3.y, vector3.z};
    }
    static constexpr Engine::Vector3 SetY(Engine::Vector3 vector3, float y) {
        return {vector3.x, y, vector3.z};
    }
};

}  // namespace VeltranUtils::Vector
