#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// The counters of play (coins, pillars, perfect landings, revives) are 32-bit, and a long-kept or
// edited save can hold one at the limit. Adding stops at the limit instead of wrapping: a wrap is
// undefined behaviour, and would turn the most coins into the deepest debt.
constexpr void AddSaturating(int& counter, int amount) {
    const std::int64_t sum = std::int64_t{counter} + amount;
    counter = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
