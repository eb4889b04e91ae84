#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/audio/AudioOutput.hpp"

namespace Engine {

// The default SDL audio device: float samples, 48 kHz, stereo, in the device's own block size;
// SDL converts when the hardware wants something else.
class SdlAudioOutput : public AudioOutput {
public:
    // Null, with reason set, when there is no device to open.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& reason);
    ~SdlAudioOutput() override;

    void Start(Mixer& mixer) override;
    bool Lost() const override;
    bool IsDevice(std::uint32_t deviceId) const override { return deviceId == device_; }

    SdlAudioOutput() = default;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    // The block the device asks for at each pull, in frames.
    int blockFrames() const { return blockFrames_; }

private:
    static void Pull(void* output, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    int blockFrames_ = 0;
    bool opened_ = true;
    Mixer* mixer_ = nullptr;
};

}  // namespace Engine
