/*
 * Stateless scalar helpers for clamping, interpolation, comparison, rounding and angles in
 * degrees. The larger ones build on the smaller: both clamped interpolations use Clamp01, and
 * DeltaAngle wraps its difference with Repeat.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

// Scalar helpers with the game engine's conventions: Lerp clamps, rounding is half-to-even.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, far below the machine epsilon that Approximately uses for its
    // tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // std::clamp requires min to be no greater than max.
    static float Clamp(float value, float min, float max) { return std::clamp(value, min, max); }
    static int Clamp(int value, int min, int max) { return std::clamp(value, min, max); }
    static float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

    // 0 when a == b, as the engine does, instead of a division by zero.
    static float InverseLerp(float a, float b, float value) {
        if (a == b) {
            return 0.0f;
        }
        return Clamp01((value - a) / (b - a));
    }

    // The tolerance is relative for large values and has a fixed floor near zero. For 1000 and
    // 1000.0005 it is about 0.001, so they count as equal.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                           std::numeric_limits<float>::epsilon() * 8.0f);
    }

    // Banker's rounding: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0.
    static float Round(float value) { return std::nearbyint(value); }
    static int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
    // Rounds toward negative infinity, unlike a plain cast: -1.5 gives -2, where the cast would
    // give -1.
    static int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
    static int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

    // Wraps negative values too: Repeat(-30, 360) takes floor(-0.083) = -1 and returns 330. The
    // clamp catches rounding error at the ends. length must be positive.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }

    // The shortest signed turn, above -180 and up to 180. From 350 to 10 the difference -340 wraps
    // to 20; from 10 to 350 it is 340, which becomes -20.
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }

    // Does not overshoot: from 9 to 10 with a step of 3 gives 10. A negative maxDelta moves away
    // from the target.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) {
            return target;
        }
        return current + (target > current ? maxDelta : -maxDelta);
    }

    // Zero counts as positive.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
};

}  // namespace Engine
