/*
 * Opens the default audio device through SDL and lets its callback thread pull samples from the
 * mixer. The device opens paused; Start hands over the mixer and sets it running, and the
 * destructor closes it.
 */
#include "engine/audio/SdlAudioOutput.hpp"

#include <algorithm>

#include "engine/audio/Mixer.hpp"

namespace Engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::Channels;
    wanted.samples = 512;
    wanted.callback = &SdlAudioOutput::Pull;
    auto output = std::make_unique<SdlAudioOutput>();
    // SDL keeps this pointer for the callback, so the object must exist before the device opens
    // and stay at its heap address.
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (output->device_ == 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The subsystem has just been released here, so the destructor must not close or release
        // anything again.
        output->opened_ = false;
        return nullptr;
    }
    output->blockFrames_ = obtained.samples;
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (!opened_) {
        return;
    }
    // Closing waits for a callback in progress, so the mixer is not rendered after this.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Start(Mixer& mixer) {
    // The lock keeps Pull from running while the pointer changes. The mixer must outlive the open
    // device.
    SDL_LockAudioDevice(device_);
    mixer_ = &mixer;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

bool SdlAudioOutput::Lost() const {
    return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

void SdlAudioOutput::Pull(void* output, Uint8* stream, int length) {
    Mixer* mixer = static_cast<SdlAudioOutput*>(output)->mixer_;
    // The length is in bytes: 4096 bytes at 8 per stereo float frame are 512 frames.
    const int frames = length / static_cast<int>(sizeof(float) * Mixer::Channels);
    auto* samples = reinterpret_cast<float*>(stream);
    if (mixer == nullptr) {
        std::fill(samples, samples + frames * Mixer::Channels, 0.0f);
        return;
    }
    mixer->Render(samples, frames);
}

}  // namespace Engine
