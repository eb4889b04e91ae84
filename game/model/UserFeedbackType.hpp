#pragma once

#include <cstdint>

// The kinds of feedback a player can switch off.
enum class UserFeedbackType : std::int32_t {
    Music = 0,
    SoundEffect = 1,
    Vibration = 2,
};
