#pragma once

#include <cstdint>

namespace Engine {

// One change sent from the game's thread to the mixer's voices through the command queue. Plain
// data of a fixed size, so queueing it never allocates.
struct MixerCommand {
    enum class Kind : std::uint8_t {
        Play,         // start (at `time`, or at once when negative) with every setting below
        Stop,         // end now, also a start that is still waiting
        Pause,        // hold the position
        UnPause,      // go on from the held position
        SetVolume,    // `value` reached over `ramp` samples
        SetPitch,     // `value`
        SetLoop,      // `flag`
        SetMute,      // `flag`
        SetGroup,     // `group`
        SetEnd,       // stop at sample `time` (negative: no scheduled end)
        SetPosition,  // jump to frame `position`
        GroupGain,    // group `target` to `value` dB over `ramp` samples
        GroupParent,  // group `target` mixes into group `group`
    };

    Kind kind = Kind::Stop;
    bool flag = false;
    std::uint16_t target = 0;
    std::uint16_t group = 0;
    std::uint32_t serial = 0;
    const float* samples = nullptr;
    std::int64_t frames = 0;
    std::int32_t channels = 0;
    float value = 0.0f;
    float pitch = 1.0f;
    std::int64_t time = -1;
    std::int64_t end = -1;
    std::int64_t position = 0;
    std::int64_t ramp = 0;
};

}  // namespace Engine
