/*
 * Names the parts of a bird, used as keys of its part map.
 */
#pragma once

#include <cstdint>

enum class CharacterPartType : std::int32_t {
    Body = 0,
    Beak = 1,
    LeftWing = 2,
    RightWing = 3,
    LeftEye = 4,
    RightEye = 5,
    Tuft = 6,
};
