#pragma once

namespace VeltranUtils::Float {

// Rounding with exact halves going to the even neighbour.
class FloatExtension {
public:
    FloatExtension() = delete;

    // decimals 0 to 15; anything else throws ArgumentOutOfRangeException.
    static float Round(float f, int decimals);
    static float Round(float f);
};

}  // namespace VeltranUtils::Float
