/*
 * Keeps the mix advancing whether or not a sound device is there. While output_ is set, it has
 * been started on the mixer and AfterFrame renders nothing; while it is null, AfterFrame renders
 * the frame's length of samples into scratch_. A lost device goes through FallBackToSilence, which
 * takes the current DSP clock as its new base, and TryReopen then asks again until UseOutput can
 * take a device over.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SdlAudioOutput.hpp"
#include "engine/core/Log.hpp"

namespace Engine {

AudioSystem::AudioSystem(Runtime& runtime)
    : runtime_(runtime),
      mixer_(std::make_shared<Mixer>()),
      audioMixer_(mixer_),
      hook_(runtime.AddHook(FramePhase::EndOfFrame, [this] { AfterFrame(); })),
      scratch_(static_cast<std::size_t>(Mixer::BlockFrames * Mixer::Channels)) {
    if (runtime.Options().headless) {
        Log::Info("A headless run opens no sound device: the mix renders on the silent device");
    }
}

AudioSystem::~AudioSystem() {
    output_.reset();
    // The hook calls back through this, so it must be removed before the object is gone.
    runtime_.RemoveHook(hook_);
}

namespace {

std::unique_ptr<AudioOutput> OpenSdlDevice(std::string& reason) {
    std::unique_ptr<SdlAudioOutput> device = SdlAudioOutput::Open(reason);
    if (device != nullptr) {
        Log::Info("Audio device open: 48000 Hz stereo, blocks of " + std::to_string(device->blockFrames()) +
                  " samples");
    }
    return device;
}

}  // namespace

bool AudioSystem::OpenDevice() {
    std::string reason;
    std::unique_ptr<AudioOutput> device = opener_ ? opener_(reason) : OpenSdlDevice(reason);
    if (device == nullptr) {
        Log::Warning("No audio device (" + reason + "): the game goes on without sound");
        return false;
    }
    UseOutput(std::move(device));
    return true;
}

void AudioSystem::DeviceRemoved(std::uint32_t deviceId) {
    if (output_ && output_->IsDevice(deviceId)) {
        FallBackToSilence();
    }
}

void AudioSystem::FallBackToSilence() {
    // The output is destroyed before the clock is read, so silent time counts from where the
    // device left off.
    output_.reset();
    silentSeconds_ = 0.0;
    silentStart_ = mixer_->dspSamples();
    if (!reopening_) {
        Log::Warning("The audio device went away: the game goes on without sound");
    }
    reopening_ = true;
    sinceReopenAttempt_ = 0.0;
}

void AudioSystem::TryReopen() {
    // Cleared before the attempt, so that a failed one also waits a full ReopenSeconds before the
    // next.
    sinceReopenAttempt_ = 0.0;
    std::string reason;
    std::unique_ptr<AudioOutput> device = opener_ ? opener_(reason) : OpenSdlDevice(reason);
    if (device == nullptr) {
        return;
    }
    reopening_ = false;
    Log::Info("The audio device is back: the sound plays on it again");
    UseOutput(std::move(device));
}

void AudioSystem::UseOutput(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
    if (output_) {
        output_->Start(*mixer_);
    }
}

void AudioSystem::RenderSilent(std::int64_t frames) {
    // scratch_ holds one block, so longer requests are cut up. Zero or negative frames, as when
    // the clock is already ahead of what is due, render nothing.
    while (frames > 0) {
        const int count = static_cast<int>(std::min<std::int64_t>(frames, Mixer::BlockFrames));
        mixer_->Render(scratch_.data(), count);
        if (capture_ != nullptr) {
            capture_->insert(capture_->end(), scratch_.begin(), scratch_.begin() + count * Mixer::Channels);
        }
        frames -= count;
    }
}

void AudioSystem::AfterFrame() {
    if (!toldDropped_ && mixer_->droppedCommands() > 0) {
        toldDropped_ = true;
        Log::Warning("The audio command queue overflowed: some sound changes were dropped");
    }
    if (output_ && output_->Lost()) {
        FallBackToSilence();
        return;
    }
    if (output_) {
        return;
    }
    const double seconds = runtime_.TimeValues().unscaledDeltaTime;
    if (reopening_) {
        sinceReopenAttempt_ += seconds;
        if (sinceReopenAttempt_ >= ReopenSeconds) {
            TryReopen();
            if (output_) {
                return;
            }
        }
    }
    // The frame's real length in samples, kept as a running total so no fraction is lost.
    silentSeconds_ += seconds;
    // At 48000 Hz, frames of 0.01001 s are worth 480.48 samples: the first renders 480, the second
    // brings the total to 961 and renders 481.
    const std::int64_t due = silentStart_ + std::llround(silentSeconds_ * Mixer::SampleRate);
    RenderSilent(due - mixer_->dspSamples());
}

}  // namespace Engine
