#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The tween engine's own seeded generator (shakes, text scrambling). Uses only the raw output of
// the standard Mersenne Twister, whose sequence is fixed by the standard, so a seed gives the same
// shakes on every platform (the standard distributions are implementation-defined).
class TweenRandom {
public:
    explicit TweenRandom(std::uint32_t seed) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // Uniform in [0, 1).
    float Value01();
    // Uniform in [min, max).
    float Range(float min, float max);
    // Uniform in [0, count); 0 when count <= 0.
    int Index(int count);

private:
    std::mt19937 engine_;
};

}  // namespace Engine
