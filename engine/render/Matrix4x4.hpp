#pragma once

#include <array>

#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

// A 4x4 matrix stored column by column, as OpenGL reads it (m[column * 4 + row]). Points are
// columns: MultiplyPoint(p) is M * (p, 1). The view space is the camera's own frame (x right,
// y up, z forward), so the projections below map +z in front of the camera into the view.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    // Translation * rotation * scale: the local frame of a transform.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // World to the camera frame of a camera at position with rotation (scale ignored).
    static Matrix4x4 View(Vector3 position, Quaternion rotation);
    // Vertical field of view in degrees; view z in [near, far] maps to depth [-1, 1] and the
    // clip w is the view z, so x / w and y / w are the viewport coordinates Camera gives.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    // halfHeight is the camera's orthographic size.
    static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

    float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;

    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // The homogeneous w of M * (p, 1).
    float MultiplyPointW(Vector3 p) const;
    Vector3 GetColumn(int column) const {
        return {(*this)(0, column), (*this)(1, column), (*this)(2, column)};
    }

    float Determinant() const;
    // The full 4x4 inverse; a singular matrix (determinant 0) gives the zero matrix.
    Matrix4x4 Inverse() const;
    // Determinant of the upper 3x3: negative when the matrix mirrors (turns the winding over).
    float Determinant3x3() const;
    // The inverse transpose of the upper 3x3, column by column, which carries normals under a
    // non-uniform scale. A degenerate matrix (a zero scale) gives the zero matrix.
    std::array<float, 9> NormalMatrix() const;
};

}  // namespace Engine
