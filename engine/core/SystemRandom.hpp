#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {

// The platform's seeded pseudo-random generator (Knuth's subtractive method as the runtime the
// content was made with implements it), so a seed gives the same course here as there.
// Next(min, max) is uniform in [min, max); min when min == max.
class SystemRandom {
public:
    explicit SystemRandom(std::int32_t seed);

    // In [0, 2^31 - 1).
    std::int32_t Next();
    // Throws ArgumentOutOfRangeException ("minValue") when min > max.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // In [0, 1).
    double NextDouble();

private:
    std::int32_t InternalSample();
    double Sample() { return InternalSample() * (1.0 / 2147483647.0); }
    double SampleForLargeRange();

    std::array<std::int32_t, 56> seedArray_{};
    std::size_t inext_ = 0;
    std::size_t inextp_ = 21;
};

}  // namespace Engine
