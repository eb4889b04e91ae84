#pragma once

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
};

}  // namespace Engine
