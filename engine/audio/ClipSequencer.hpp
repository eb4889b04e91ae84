#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.hpp"

namespace Engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

// Plays a list of clips one after the other without a gap, on two sources that take turns: while
// one plays, the next clip waits on the other, scheduled on the DSP clock for the sample right
// after the playing clip's last, so the join does not depend on when frames run. Update, once a
// frame, hands each next start to the mixer well before it is due. Ours, as the mixer is: the joins
// stand on its DSP clock. Clips shorter than a frame are not joined on time.
class ClipSequencer {
public:
    ClipSequencer(AudioSystem& system, AudioMixerGroup* group);

    // Starts the list at DSP sample `at` (the first clip's first sample), at `volume`, reached from
    // silence over fadeIn seconds when that is above 0. With loop, the list starts over from clip
    // loopFrom after its last clip (an intro played once before a loop, with loopFrom 1).
    void Start(const std::vector<const AudioClip*>& clips, bool loop, std::int64_t at, float volume,
               double fadeIn, std::size_t loopFrom = 0);
    // Fades to silence over `seconds` and stops there (at once when seconds is 0).
    void FadeOutAndStop(double seconds);
    void Stop();
    void FadeVolume(float volume, double seconds);
    void SetMute(bool mute);
    void Update();

    bool playing() const { return !clips_.empty(); }
    // The clip that sounds now (or waits for its start), null when stopped.
    const AudioClip* currentClip() const;

private:
    AudioSource& Other() { return *sources_[static_cast<std::size_t>(1 - current_)]; }
    void ScheduleNext();
    // The sequence's volume at a DSP sample, following the last fade.
    float VolumeAt(std::int64_t sample) const;

    AudioSystem& system_;
    std::array<std::unique_ptr<AudioSource>, 2> sources_;
    std::vector<const AudioClip*> clips_;
    bool loop_ = false;
    std::size_t loopFrom_ = 0;
    int current_ = 0;
    std::size_t index_ = 0;
    std::int64_t currentStart_ = 0;
    bool nextScheduled_ = false;
    std::int64_t nextStart_ = 0;
    std::int64_t stopAt_ = -1;
    // The last fade: from, to, its first sample and its length; a clip started during it joins in.
    float fadeFrom_ = 1.0f;
    float fadeTo_ = 1.0f;
    std::int64_t fadeStart_ = 0;
    std::int64_t fadeLength_ = 0;
};

}  // namespace Engine
