/*
 * Three floats passed by value, with the vector arithmetic that Transform builds its poses on.
 * Operators return new vectors, and the compound forms assign that result back. Equality with ==
 * is approximate while Equals is exact, and conversions to and from Vector2 must be written out.
 */
#pragma once

#include <cmath>
#include <ostream>

#include "engine/core/Mathf.hpp"
#include "engine/core/Vector2.hpp"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // z may be left out, so {x, y} makes a vector in the plane z = 0.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    // The named directions are unit vectors with x to the right, y up and z forward; Transform
    // rotates three of them to get an object's own axes.
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        const float length = magnitude();
        // A vector of length 1e-5 or less has no reliable direction and gives zero instead of a
        // division by almost nothing. Callers can therefore get a result whose length is not 1.
        return length > 1e-5f ? Vector3{x / length, y / length, z / length} : zero();
    }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: right() crossed with up() gives forward(), and swapping the two gives
    // back().
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies component by component; operator* takes only a number.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // Compares squares, so the root is taken only when the vector is too long. A zero vector
        // returns here and never reaches the division. With maxLength 5, (6, 8, 0) has square 100,
        // is scaled by 0.5 and becomes (3, 4, 0).
        if (sqr <= maxLength * maxLength) {
            return v;
        }
        const float scale = maxLength / std::sqrt(sqr);
        return {v.x * scale, v.y * scale, v.z * scale};
    }

    // Exact component comparison; operator== is the approximate one.
    bool Equals(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }

    // Equal when the difference is shorter than 1e-5; any NaN makes it unequal.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

    // Drops z, so it is explicit to keep the loss visible at the call.
    explicit operator Vector2() const { return {x, y}; }
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

inline std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace Engine
