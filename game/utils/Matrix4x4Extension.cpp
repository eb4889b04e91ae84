/*
 * Reads rotation, position and scale straight out of a matrix's elements, each on its own and
 * without changing the matrix.
 */
#include "game/utils/Matrix4x4Extension.hpp"

#include <cmath>

namespace VeltranUtils::Matrix4x4 {

// w comes first, from the diagonal, because the other components are divided by 4w. For the
// identity the root is 2, so w is 1 and the rest are 0.
Engine::Quaternion Matrix4x4Extension::GetRotation(const Engine::Matrix4x4& matrix) {
    const Engine::Matrix4x4& m = matrix;
    const float w = std::sqrt(1.0f + m(0, 0) + m(1, 1) + m(2, 2)) / 2.0f;
    const float quarter = 4.0f * w;
    return {(m(2, 1) - m(1, 2)) / quarter, (m(0, 2) - m(2, 0)) / quarter, (m(1, 0) - m(0, 1)) / quarter, w};
}

Engine::Vector3 Matrix4x4Extension::GetPosition(const Engine::Matrix4x4& matrix) {
    return {matrix(0, 3), matrix(1, 3), matrix(2, 3)};
}

Engine::Vector3 Matrix4x4Extension::GetScale(const Engine::Matrix4x4& m) {
    const auto row = [&m](int r) {
        return std::sqrt(m(r, 0) * m(r, 0) + m(r, 1) * m(r, 1) + m(r, 2) * m(r, 2));
    };
    return {row(0), row(1), row(2)};
}

}  // namespace VeltranUtils::Matrix4x4
