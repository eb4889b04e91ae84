#pragma once

#include <cstdint>

// What a music request does to a handle: the positive members act on the request's own handle,
// the negative ones on the other handles it names.
enum class MusicMode : std::int32_t {
    Stop = -1,
    Pause = -2,
    Mute = -3,
    Restart = 1,
    UnPause = 2,
    UnMute = 3
};
