#pragma once

#include "engine/audio/Mixer.hpp"

namespace Engine {

// The DSP clock of the current Runtime's mixer: seconds of sound rendered, advancing a block at a
// time. Scheduled starts and ends are given on this clock.
class AudioSettings {
public:
    static double dspTime();
    static int outputSampleRate() { return Mixer::SampleRate; }
};

}  // namespace Engine
