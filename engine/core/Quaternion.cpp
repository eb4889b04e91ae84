/*
 * Builds, blends and measures rotations, and turns them back into Euler angles. Euler() multiplies
 * three AngleAxis() turns, and eulerAngles() undoes that product through entries of the matching
 * rotation matrix, so a change to the order in one must be made in the other. Normalize() keeps
 * blended or drifted values at unit length.
 */
#include "engine/core/Quaternion.hpp"

#include <cmath>

namespace Engine {

// The sine and cosine take half the angle, because rotating a vector uses the quaternion twice.
// For 90 degrees about y, half is 45 degrees and the result is about (0, 0.707, 0, 0.707).
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
           AngleAxis(zDegrees, Vector3::forward());
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float dot = std::fabs(Dot(a, b));
    // acos is steep near 1 and would turn rounding noise into a visible angle; rotations less than
    // about 0.16 degrees apart therefore answer exactly 0.
    if (dot > 1.0f - 1e-6f) {
        return 0.0f;
    }
    return 2.0f * std::acos(std::min(dot, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float length = std::sqrt(Dot(q, q));
    // Without a usable length the division would give infinities or NaN.
    if (length < 1e-12f) {
        return identity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Close to 1 the sine nears zero, so the plain linear weights stay. Otherwise, with a cosine
    // of 0.707 and t = 0.5, both weights are sin(22.5)/sin(45), about 0.541.
    if (cosine < 0.9995f) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

namespace {

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: -390 gives -30, which becomes 330.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative angle can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = Normalize(*this);
    // Rows of the rotation matrix R = Ry * Rx * Rz that the extraction needs.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    // Rounding can push the value just past 1, where asin would answer NaN. asin only covers -90
    // to 90, so Euler(100, 0, 0) comes back as the equal rotation (80, 180, 180).
    const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax = std::asin(sinX);
    float ay = 0.0f;
    float az = 0.0f;
    if (std::fabs(sinX) < 0.99999f) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: z folds into y.
        ay = std::atan2(-m20, m00);
    }
    return {WrapDegrees(ax * Mathf::Rad2Deg), WrapDegrees(ay * Mathf::Rad2Deg),
            WrapDegrees(az * Mathf::Rad2Deg)};
}

}  // namespace Engine
