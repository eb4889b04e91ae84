/*
 * Tells the two kinds of match apart by fixed numbers.
 */
#pragma once

#include <cstdint>

enum class GameType : std::int32_t {
    Story = 0,
    Endless = 1,
};
