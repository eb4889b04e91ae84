/*
 * Keeps a playlist on the DSP clock by counting in samples: currentStart_ and nextStart_ say where
 * the playing clip and the waiting one begin. Start sets up the first clip and ScheduleNext places
 * its successor on the other source; Update swaps the two once the clock passes the join. The fade
 * is tracked here as well as on the sources, so a clip scheduled in mid-fade gets the right
 * volume. An empty clips_ means stopped.
 */
#include "engine/audio/ClipSequencer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"

namespace Engine {

namespace {

double Seconds(std::int64_t sample) {
    return static_cast<double>(sample) / Mixer::SampleRate;
}

}  // namespace

ClipSequencer::ClipSequencer(AudioSystem& system, AudioMixerGroup* group) : system_(system) {
    for (auto& source : sources_) {
        source = std::make_unique<AudioSource>(system);
        source->SetOutputAudioMixerGroup(group);
    }
    clips_.reserve(64);
}

void ClipSequencer::Start(const std::vector<const AudioClip*>& clips, bool loop, std::int64_t at,
                          float volume, double fadeIn, std::size_t loopFrom) {
    Stop();
    if (clips.empty()) {
        return;
    }
    clips_.assign(clips.begin(), clips.end());
    loop_ = loop;
    // The list is not empty here, so the subtraction cannot wrap. With 3 clips, a loopFrom of 5
    // becomes 2.
    loopFrom_ = std::min(loopFrom, clips_.size() - 1);
    current_ = 0;
    index_ = 0;
    currentStart_ = at;
    stopAt_ = -1;
    // With a fade-in, both ends are 0 and the length is 0, so VolumeAt gives silence and the
    // FadeVolume call below starts from there.
    fadeFrom_ = fadeTo_ = fadeIn > 0.0 ? 0.0f : volume;
    fadeLength_ = 0;
    for (auto& source : sources_) {
        source->SetVolume(fadeTo_);
    }
    AudioSource& first = *sources_[0];
    first.SetClip(clips_.front());
    first.PlayScheduled(Seconds(at));
    if (fadeIn > 0.0) {
        FadeVolume(volume, fadeIn);
    }
    ScheduleNext();
}

void ClipSequencer::ScheduleNext() {
    nextScheduled_ = false;
    std::size_t next = index_ + 1;
    if (next >= clips_.size()) {
        if (!loop_) {
            return;
        }
        next = loopFrom_;
    }
    // A clip that starts at sample 48000 and has 96000 samples puts the next start at 144000.
    nextStart_ = currentStart_ + clips_[index_]->samples();
    if (stopAt_ >= 0 && nextStart_ >= stopAt_) {
        return;
    }
    AudioSource& other = Other();
    other.SetClip(clips_[next]);
    other.SetVolume(VolumeAt(nextStart_));
    other.PlayScheduled(Seconds(nextStart_));
    const std::int64_t fadeEnd = fadeStart_ + fadeLength_;
    // The fade outlasts the join, so the next clip carries on with what is left: a fade ending at
    // 150000 and a join at 144000 leave 6000 samples, 0.125 s.
    if (fadeEnd > nextStart_) {
        other.FadeVolume(fadeTo_, Seconds(fadeEnd - nextStart_));
    }
    if (stopAt_ >= 0) {
        other.SetScheduledEndTime(Seconds(stopAt_));
    }
    nextScheduled_ = true;
}

void ClipSequencer::Update() {
    if (clips_.empty()) {
        return;
    }
    const std::int64_t now = system_.dspSamples();
    if (stopAt_ >= 0 && now >= stopAt_) {
        Stop();
        return;
    }
    // A loop, so that several joins passed since the last call are caught up. Starts come from
    // nextStart_ and not from now, which keeps frame timing out of the sequence.
    while (nextScheduled_ && now >= nextStart_) {
        current_ = 1 - current_;
        index_ = index_ + 1 >= clips_.size() ? loopFrom_ : index_ + 1;
        currentStart_ = nextStart_;
        ScheduleNext();
    }
    if (!nextScheduled_ && now >= currentStart_ + clips_[index_]->samples()) {
        Stop();
    }
}

void ClipSequencer::FadeOutAndStop(double seconds) {
    if (clips_.empty()) {
        return;
    }
    if (seconds <= 0.0) {
        Stop();
        return;
    }
    FadeVolume(0.0f, seconds);
    // Set after FadeVolume, with the same rounding as the fade's length. Both sources get the end,
    // since the waiting one may take over before it.
    stopAt_ = system_.dspSamples() + std::llround(seconds * Mixer::SampleRate);
    for (auto& source : sources_) {
        source->SetScheduledEndTime(Seconds(stopAt_));
    }
}

void ClipSequencer::Stop() {
    for (auto& source : sources_) {
        source->Stop();
    }
    clips_.clear();
    nextScheduled_ = false;
    stopAt_ = -1;
}

void ClipSequencer::FadeVolume(float volume, double seconds) {
    const std::int64_t now = system_.dspSamples();
    // Must be read before the fade's fields change: a fade from 1 to 0 interrupted a quarter of
    // the way through goes on from 0.75.
    fadeFrom_ = VolumeAt(now);
    fadeTo_ = volume;
    fadeStart_ = now;
    fadeLength_ = std::llround(std::max(0.0, seconds) * Mixer::SampleRate);
    sources_[static_cast<std::size_t>(current_)]->FadeVolume(volume, seconds);
    // A clip waiting for its start joins the fade where it will be by then.
    if (nextScheduled_) {
        AudioSource& other = Other();
        other.SetVolume(VolumeAt(nextStart_));
        if (now + fadeLength_ > nextStart_) {
            other.FadeVolume(volume, Seconds(now + fadeLength_ - nextStart_));
        }
    }
}

float ClipSequencer::VolumeAt(std::int64_t sample) const {
    // A zero length returns here, so the division below never sees it.
    if (fadeLength_ <= 0 || sample >= fadeStart_ + fadeLength_) {
        return fadeTo_;
    }
    if (sample <= fadeStart_) {
        return fadeFrom_;
    }
    const double done = static_cast<double>(sample - fadeStart_) / static_cast<double>(fadeLength_);
    return fadeFrom_ + (fadeTo_ - fadeFrom_) * static_cast<float>(done);
}

void ClipSequencer::SetMute(bool mute) {
    for (auto& source : sources_) {
        source->SetMute(mute);
    }
}

const AudioClip* ClipSequencer::currentClip() const {
    return clips_.empty() ? nullptr : clips_[index_];
}

}  // namespace Engine
