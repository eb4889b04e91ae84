#include "engine/tween/TweenRandom.hpp"

namespace Engine {

float TweenRandom::Value01() {
    // 24 random bits: every value is exact in a float and strictly below 1.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

float TweenRandom::Range(float min, float max) {
    return min + (max - min) * Value01();
}

int TweenRandom::Index(int count) {
    if (count <= 0) {
        return 0;
    }
    return static_cast<int>(static_cast<std::uint64_t>(engine_()) * static_cast<std::uint64_t>(count) >> 32);
}

}  // namespace Engine
