#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/MixerCommand.hpp"
#include "engine/audio/SpscQueue.hpp"

namespace Engine {

// The mix itself, shared by the game's thread and whichever thread renders (SDL's audio callback,
// or the game's own thread on the silent device). Ours because no packaged library mixes voices
// on a sample clock with scheduled starts and per-group dB faders as the game needs. The game's
// side sends MixerCommands; Render applies them and mixes. Render never allocates, locks or logs:
// voices, groups, buffers and the queue are all sized at construction.
//
// Voices: a fixed number (MaxVoices). A source takes one when it is made and keeps it for its
// life, so a sound never steals another's voice; making a source when every voice is taken fails.
// Groups: a fixed number (MaxGroups); group 0 is the master, every other group mixes into a
// parent made before it. Gains are dB faders: -80 dB or less is silence.
// The master ends in a peak limiter at full scale: a mix that stays within -1..1 passes untouched,
// a louder one (many voices at once) is turned down on the very sample that would clip, and comes
// back up smoothly over LimiterReleaseSeconds, so the device never gets a clipped sample.
class Mixer {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;
    static constexpr int MaxVoices = 128;
    static constexpr int MaxGroups = 32;
    // Render mixes in pieces of at most this many frames, whatever the device asks for.
    static constexpr int BlockFrames = 1024;
    static constexpr std::size_t QueueCapacity = 8192;
    static constexpr float SilenceDb = -80.0f;
    static constexpr float LimiterCeiling = 1.0f;
    static constexpr double LimiterReleaseSeconds = 0.08;

    enum class VoiceState : std::uint8_t { Idle, Scheduled, Playing, Paused };

    // What the renderer last published of a voice; `serial` is the last command it had applied.
    struct VoiceView {
        std::uint32_t serial = 0;
        VoiceState state = VoiceState::Idle;
        std::int64_t position = 0;
    };

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // --- The game's thread ---
    // A free voice, or -1 when all MaxVoices are taken.
    int TakeVoice();
    // Stops the voice and gives it back.
    void ReleaseVoice(int voice);
    // The next serial of a voice's commands (so a reader can tell which have been applied).
    std::uint32_t NextSerial(int voice);
    // False when the queue was full and the command was dropped (counted in droppedCommands).
    bool Send(const MixerCommand& command);
    VoiceView ReadVoice(int voice) const;
    // Samples rendered so far: the DSP clock.
    std::int64_t dspSamples() const { return dspSamples_.load(std::memory_order_acquire); }
    std::uint64_t droppedCommands() const { return dropped_; }
    // The limiter's gain after the last rendered sample (1: not limiting). For tests and meters.
    float limiterGain() const { return limiterGainShown_.load(std::memory_order_relaxed); }
    // Keeps a clip's samples alive as long as the mixer, so no voice can read freed memory and
    // the rendering thread never frees any. `token` is the clip's own record of the mixer that
    // holds it, so each clip is kept once.
    void Retain(const std::shared_ptr<const std::vector<float>>& samples, std::uint64_t& token);

    // --- The rendering thread ---
    // Applies the queued commands and mixes `frames` stereo frames into `out` (interleaved L, R).
    void Render(float* out, int frames);

private:
    struct Voice {
        const float* samples = nullptr;
        std::int64_t frames = 0;
        int channels = 1;
        VoiceState state = VoiceState::Idle;
        std::int64_t start = 0;
        std::int64_t end = -1;
        std::int64_t position = 0;
        double fraction = 0.0;
        float pitch = 1.0f;
        bool loop = false;
        bool mute = false;
        float volume = 1.0f;
        float volumeTarget = 1.0f;
        float volumeStep = 0.0f;
        std::int64_t volumeRamp = 0;
        int group = 0;
        std::uint32_t serial = 0;
    };

    struct Group {
        int parent = 0;
        bool used = false;
        float db = 0.0f;
        float targetDb = 0.0f;
        float gain = 1.0f;
        float ratio = 1.0f;
        std::int64_t ramp = 0;
    };

    // What the renderer publishes of one voice, read by the game's thread (a sequence lock: odd
    // while being written).
    struct Published {
        std::atomic<std::uint32_t> sequence{0};
        std::atomic<std::uint32_t> serial{0};
        std::atomic<std::uint8_t> state{0};
        std::atomic<std::int64_t> position{0};
    };

    void Apply(const MixerCommand& command);
    void RenderVoice(Voice& voice, float* buffer, std::int64_t blockStart, int frames);
    void AdvanceSilently(Voice& voice, std::int64_t frames);
    void MixGroups(float* out, int frames);
    void Limit(float* out, int frames);
    void Publish(int voice);

    SpscQueue<MixerCommand> queue_;
    std::array<Voice, MaxVoices> voices_{};
    std::array<Group, MaxGroups> groups_{};
    std::vector<float> groupBuffers_;
    std::array<Published, MaxVoices> published_{};
    std::atomic<std::int64_t> dspSamples_{0};
    std::int64_t renderedSamples_ = 0;
    double limiterGain_ = 1.0;
    // The share of the way back to 1 the gain recovers each sample.
    double limiterRelease_;
    std::atomic<float> limiterGainShown_{1.0f};

    // The game's thread only.
    std::vector<int> freeVoices_;
    std::array<std::uint32_t, MaxVoices> serials_{};
    std::uint64_t dropped_ = 0;
    std::uint64_t id_;
    std::vector<std::shared_ptr<const std::vector<float>>> retained_;
};

}  // namespace Engine
