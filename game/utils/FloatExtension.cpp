/*
 * Rounds floats to a whole number or to a given count of decimals by scaling up, rounding and
 * scaling back down.
 */
#include "game/utils/FloatExtension.hpp"

#include <cmath>
#include <string>

#include "engine/core/Exceptions.hpp"

namespace VeltranUtils::Float {

float FloatExtension::Round(float f, int decimals) {
    if (decimals < 0 || decimals > 15) {
        throw Engine::ArgumentOutOfRangeException("decimals", std::to_string(decimals),
                                                  "Rounding digits must be between 0 and 15, inclusive.");
    }
    const double scale = std::pow(10.0, static_cast<double>(decimals));
    // With f 0.125 and two decimals, 12.5 rounds to the even 12, giving 0.12.
    return static_cast<float>(std::nearbyint(static_cast<double>(f) * scale) / scale);
}

float FloatExtension::Round(float f) {
    return std::nearbyint(f);
}

}  // namespace VeltranUtils::Float
