#pragma once

#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/render/Matrix4x4.hpp"

namespace VeltranUtils::Matrix4x4 {

// The parts of a translation-rotation-scale matrix.
class Matrix4x4Extension {
public:
    Matrix4x4Extension() = delete;

    // Read from the upper 3x3 part as it stands: exact for a pure rotation.
    static Engine::Quaternion GetRotation(const Engine::Matrix4x4& matrix);
    static Engine::Vector3 GetPosition(const Engine::Matrix4x4& matrix);
    // The lengths of the first three rows of the upper 3x3 part.
    static Engine::Vector3 GetScale(const Engine::Matrix4x4& m);
};

}  // namespace VeltranUtils::Matrix4x4
