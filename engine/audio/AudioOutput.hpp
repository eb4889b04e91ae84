#pragma once

#include <cstdint>

namespace Engine {

class Mixer;

// A sound device that pulls the mix on its own thread (SDL's, in the game; a stand-in in tests).
// Without one the audio system renders on the silent device itself.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts pulling: from now on the device's thread calls Mixer::Render. Stops in the destructor,
    // which returns only once the device's thread no longer renders.
    virtual void Start(Mixer& mixer) = 0;
    // True once the device has gone (unplugged, its server ended): nothing pulls any more.
    virtual bool Lost() const = 0;
    // Whether the platform's device of that id is this one (a removal the window reports).
    virtual bool IsDevice(std::uint32_t /*deviceId*/) const { return false; }
};

}  // namespace Engine
