#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Runtime.hpp"

namespace Engine {

// The sound of one Runtime: the mixer, its groups, and the device it plays on. It starts on the
// silent device, which renders on the game's own thread after each frame — exactly the frame's
// length of samples (800 a headless 1/60 s frame) — so the DSP clock runs, scheduled starts land
// and a test or --audio-out can take the samples. OpenDevice moves the mix to SDL's device; when
// there is none, or it goes away mid-run, the sound goes back to the silent device, the DSP clock
// goes on from where it was, and the log says so once. A device that went away is asked for again
// every ReopenSeconds of real time, on the game's thread at the end of a frame, until one opens.
class AudioSystem : public Subsystem {
public:
    static constexpr double ReopenSeconds = 2.0;
    // Opens the default device: the device, or null with reason set.
    using DeviceOpener = std::function<std::unique_ptr<AudioOutput>(std::string& reason)>;

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Mixer& mixer() { return *mixer_; }
    const std::shared_ptr<Mixer>& sharedMixer() const { return mixer_; }
    AudioMixer& audioMixer() { return audioMixer_; }

    // Seconds of sound rendered so far.
    double dspTime() const { return static_cast<double>(mixer_->dspSamples()) / Mixer::SampleRate; }
    std::int64_t dspSamples() const { return mixer_->dspSamples(); }

    // Plays on SDL's default device. False when none opens (logged once; the silent device goes on).
    bool OpenDevice();
    // What OpenDevice and the reopening call instead of SDL (tests stand a device in).
    void SetDeviceOpener(DeviceOpener opener) { opener_ = std::move(opener); }
    // The window reported that device gone: when it is the one playing, the mix goes back to the
    // silent device at once, and reopening begins.
    void DeviceRemoved(std::uint32_t deviceId);
    // Plays on the given device (tests stand one in).
    void UseOutput(std::unique_ptr<AudioOutput> output);
    bool onSilentDevice() const { return output_ == nullptr; }

    // Renders `frames` frames on the silent device now (appended to the capture, if any). The
    // frame hook calls it; tests may too.
    void RenderSilent(std::int64_t frames);
    // Every sample the silent device renders from now on is appended there (null: none kept).
    void SetCapture(std::vector<float>* capture) { capture_ = capture; }

private:
    void AfterFrame();
    void FallBackToSilence();
    void TryReopen();

    Runtime& runtime_;
    std::shared_ptr<Mixer> mixer_;
    AudioMixer audioMixer_;
    std::unique_ptr<AudioOutput> output_;
    Runtime::HookId hook_;
    std::vector<float> scratch_;
    std::vector<float>* capture_ = nullptr;
    // Real seconds the silent device has been playing, and the DSP clock when it began.
    double silentSeconds_ = 0.0;
    std::int64_t silentStart_ = 0;
    bool toldDropped_ = false;
    DeviceOpener opener_;
    // A device went away: ask again, each ReopenSeconds of real time.
    bool reopening_ = false;
    double sinceReopenAttempt_ = 0.0;
};

}  // namespace Engine
