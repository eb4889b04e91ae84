/*
 * Builds and combines the matrices that carry points from an object's space to the world, the
 * camera and clip space. Vectors are columns: translation sits in column 3, and in a product the
 * right-hand matrix acts first, as in projection * view * model. The camera looks along +z, and
 * clip depth runs from -1 at the near plane to 1 at the far one. Inverse and the determinant share
 * one adjugate, and a singular matrix yields zeros instead of an error.
 */
#include "engine/render/Matrix4x4.hpp"

#include <cmath>

namespace Engine {

// Scales, then rotates, then translates: each column is a rotated axis stretched by its own scale.
// Unrotated, with scale 2 and position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The rotated axes come from the quaternion itself, so the matrix turns points exactly as
    // Transform does.
    const Vector3 axes[3] = {rotation * Vector3::right() * scale.x, rotation * Vector3::up() * scale.y,
                             rotation * Vector3::forward() * scale.z};
    Matrix4x4 result;
    for (int column = 0; column < 3; ++column) {
        result(0, column) = axes[column].x;
        result(1, column) = axes[column].y;
        result(2, column) = axes[column].z;
    }
    result(0, 3) = position.x;
    result(1, 3) = position.y;
    result(2, 3) = position.z;
    return result;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
    // The inverse of a rotation and a translation: the rotated axes become the rows.
    const Vector3 axes[3] = {rotation * Vector3::right(), rotation * Vector3::up(),
                             rotation * Vector3::forward()};
    Matrix4x4 result;
    for (int row = 0; row < 3; ++row) {
        result(row, 0) = axes[row].x;
        result(row, 1) = axes[row].y;
        result(row, 2) = axes[row].z;
        // The camera's own position must map to the origin, hence minus its projection on each
        // axis. An unrotated camera at z = -10 gets +10 here, so the world's origin lies 10 ahead.
        result(row, 3) = -Vector3::Dot(axes[row], position);
    }
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    // Half the view's height at distance 1; a field of view of 90 degrees gives 1.
    const float halfHeight = std::tan(0.5f * fieldOfViewDegrees * Mathf::Deg2Rad);
    Matrix4x4 result;
    result(0, 0) = 1.0f / (halfHeight * aspect);
    result(1, 1) = 1.0f / halfHeight;
    // With near 1 and far 3 these two are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3
    // = 1. The planes must differ, or the division is by zero.
    result(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    result(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    // Copies z into w, so the divide by w shrinks things with distance; the 0 below keeps any
    // constant out of w.
    result(3, 2) = 1.0f;
    result(3, 3) = 0.0f;
    return result;
}

Matrix4x4 Matrix4x4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    Matrix4x4 result;
    // Here halfHeight is a size in world units, not a slope, and w is left alone, so distance does
    // not change the scale.
    result(0, 0) = 1.0f / (halfHeight * aspect);
    result(1, 1) = 1.0f / halfHeight;
    // Depth is linear: near 1 and far 3 give 1 and -2, taking z = 1 to -1 and z = 3 to 1.
    result(2, 2) = 2.0f / (farPlane - nearPlane);
    result(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return result;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // A separate result keeps both operands intact while they are still being read.
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += (*this)(row, k) * o(k, column);
            }
            result(row, column) = sum;
        }
    }
    return result;
}

// Takes the point with w = 1 and does not divide. After a projection the caller divides by
// MultiplyPointW, which for a Perspective matrix is the point's z.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

float Matrix4x4::MultiplyPointW(Vector3 p) const {
    const Matrix4x4& a = *this;
    return a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
}

// Leaves out the translation column, as a direction has no place. Surface normals need
// NormalMatrix instead when the scale is uneven.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// The signed factor by which volumes grow: a scale of (-1, 1, 1) gives -1, the minus telling of a
// mirrored shape, and a flattened axis gives 0.
float Matrix4x4::Determinant3x3() const {
    const Matrix4x4& a = *this;
    return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
           a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
           a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

namespace {

// The cofactors of a 4x4 matrix stored column by column, transposed (the adjugate), in the same
// storage; the determinant is the first column's dot product with the matrix's first row.
std::array<float, 16> Adjugate(const std::array<float, 16>& m) {
    // Element (row, column) is at column * 4 + row. Each entry is the signed 3x3 determinant left
    // by striking out one row and one column; inv[4], at (0, 1), is the cofactor of m[1], at (1,
    // 0). Nothing is divided, so a singular matrix works too.
    std::array<float, 16> inv{};
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    return inv;
}

}  // namespace

float Matrix4x4::Determinant() const {
    const std::array<float, 16> adjugate = Adjugate(m);
    // Expands along the matrix's first column: m[0] to m[3], each times its own cofactor, which
    // the transposing put at 0, 4, 8 and 12.
    return m[0] * adjugate[0] + m[1] * adjugate[4] + m[2] * adjugate[8] + m[3] * adjugate[12];
}

Matrix4x4 Matrix4x4::Inverse() const {
    std::array<float, 16> adjugate = Adjugate(m);
    const float determinant =
        m[0] * adjugate[0] + m[1] * adjugate[4] + m[2] * adjugate[8] + m[3] * adjugate[12];
    Matrix4x4 result;
    if (determinant == 0.0f) {
        // A singular matrix gives all zeros, not the identity, so a caller can tell; only a
        // determinant of exactly 0 counts.
        result.m.fill(0.0f);
        return result;
    }
    for (std::size_t index = 0; index < adjugate.size(); ++index) {
        result.m[index] = adjugate[index] / determinant;
    }
    return result;
}

// Keeps normals perpendicular to their surface under uneven scale. A scale of (2, 1, 1) yields the
// diagonal 0.5, 1, 1, so results need normalizing again. A singular matrix gives nine zeros.
std::array<float, 9> Matrix4x4::NormalMatrix() const {
    const Matrix4x4& a = *this;
    const float determinant = Determinant3x3();
    std::array<float, 9> result{};
    if (determinant == 0.0f) {
        return result;
    }
    // The inverse transpose is the cofactor matrix over the determinant; stored column by column.
    const float inverse = 1.0f / determinant;
    const auto cofactor = [&](int row, int column) {
        // Taking the next two rows and columns in a cycle builds the cofactor's sign in: (0, 1)
        // gives a12 * a20 - a10 * a22, already negated.
        const int r0 = (row + 1) % 3;
        const int r1 = (row + 2) % 3;
        const int c0 = (column + 1) % 3;
        const int c1 = (column + 2) % 3;
        return a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0);
    };
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            result[static_cast<std::size_t>(column * 3 + row)] = cofactor(row, column) * inverse;
        }
    }
    return result;
}

}  // namespace Engine
