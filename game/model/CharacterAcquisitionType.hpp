#pragma once

#include <cstdint>

// How a character is unlocked. Numbers not listed are unused.
enum class CharacterAcquisitionType : std::int32_t {
    Free = -1,
    ByCoin = 0,
    ByChallenge = 2,
    ByAdVideoSeen = 3
};
