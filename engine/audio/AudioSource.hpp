#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/Mixer.hpp"

namespace Engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

// Plays one clip at a time on a voice of its own, taken when the source is made (so a source never
// loses its voice; making more than Mixer::MaxVoices at once is an InvalidOperationException).
// Everything is set on the game's thread and reaches the mix through the command queue; what the
// mix reports back (isPlaying, timeSamples) follows the source's own last command until the mix
// has applied it.
//
// Choices where behaviour is open: a scheduled source counts as playing while it waits; Pause on
// a start still waiting holds it, and UnPause starts it at once from its position; Stop cancels a
// waiting start; setting the clip stops what plays.
class AudioSource {
public:
    // On the current Runtime's mixer.
    AudioSource();
    explicit AudioSource(AudioSystem& system);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClip* clip() const { return clip_; }
    void SetClip(const AudioClip* clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // 0 to 1.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Reaches `volume` linearly over `seconds` of the DSP clock, sample by sample.
    void FadeVolume(float volume, double seconds);
    // Playback speed (and so pitch); 1 plays the clip as it is. Kept within 0.01 to 4.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    // A muted source plays on silently: its position and its voice go on.
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    AudioMixerGroup* outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    // From the position set by SetTimeSamples (the start, by default), as soon as possible.
    void Play();
    // At DSP time `time` (seconds), exactly on its sample. A time already past starts at once,
    // skipping the audio it missed; a negative time counts as 0.
    void PlayScheduled(double time);
    // Stops at DSP time `time`, exactly on its sample (the sample at `time` is not played).
    void SetScheduledEndTime(double time);
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    // The playback position in samples per channel (0 once stopped or ended).
    std::int64_t timeSamples() const;
    void SetTimeSamples(std::int64_t position);
    // The position in seconds.
    double time() const;

private:
    void Start(std::int64_t at);
    void Send(MixerCommand command);
    Mixer::VoiceView View() const;

    std::shared_ptr<Mixer> mixer_;
    int voice_;
    const AudioClip* clip_ = nullptr;
    AudioMixerGroup* group_ = nullptr;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    std::uint32_t serial_ = 0;
    // What the source's own commands make of it, until the mix reports having applied the last one.
    Mixer::VoiceState expectedState_ = Mixer::VoiceState::Idle;
    std::int64_t expectedPosition_ = 0;
    std::int64_t startPosition_ = 0;
};

}  // namespace Engine
