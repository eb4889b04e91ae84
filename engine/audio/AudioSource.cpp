/*
 * Controls one mixer voice from the game's side: setters and transport calls become commands, and
 * questions are answered from the voice's published view. Commands take effect later, so each one
 * carries a serial, and until the view shows the latest serial the source answers with the state
 * and position it expects. Send first stores the present view as that expectation; Play, Stop,
 * Pause, UnPause and seeking then overwrite it with their own outcome, which is why they do so
 * after Send. The voice is held from construction to destruction.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Exceptions.hpp"

namespace Engine {

namespace {

// 1.5 seconds become sample 72000. Negative times become 0, so a scheduled time cannot be mistaken
// for the -1 that Play passes.
std::int64_t ToSample(double time) {
    return std::llround(std::max(0.0, time) * Mixer::SampleRate);
}

bool Sounding(Mixer::VoiceState state) {
    return state == Mixer::VoiceState::Scheduled || state == Mixer::VoiceState::Playing;
}

}  // namespace

AudioSource::AudioSource() : AudioSource(Runtime::Current().GetSubsystem<AudioSystem>()) {}

// If no voice is left, the throw ends construction, so the destructor does not run and no voice of
// -1 is released.
AudioSource::AudioSource(AudioSystem& system) : mixer_(system.sharedMixer()), voice_(mixer_->TakeVoice()) {
    if (voice_ < 0) {
        throw InvalidOperationException("No voice is left for another audio source: all " +
                                        std::to_string(Mixer::MaxVoices) + " are taken");
    }
}

AudioSource::~AudioSource() {
    mixer_->ReleaseVoice(voice_);
}

void AudioSource::Send(MixerCommand command) {
    // What the mix shows now stays the expectation until it has applied this command too.
    const Mixer::VoiceView view = View();
    expectedState_ = view.state;
    expectedPosition_ = view.position;
    command.target = static_cast<std::uint16_t>(voice_);
    // The serial is remembered here so that View can tell when the mix has caught up with this
    // command.
    command.serial = mixer_->NextSerial(voice_);
    serial_ = command.serial;
    mixer_->Send(command);
}

Mixer::VoiceView AudioSource::View() const {
    Mixer::VoiceView view = mixer_->ReadVoice(voice_);
    // The published view still predates the last command, so its state and position give way to
    // the expected ones.
    if (view.serial != serial_) {
        view.state = expectedState_;
        view.position = expectedPosition_;
    }
    return view;
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == clip_) {
        return;
    }
    // A voice in use is stopped before its clip changes. An idle one is left alone, so a start
    // position set beforehand survives the change.
    if (View().state != Mixer::VoiceState::Idle) {
        Stop();
    }
    clip_ = clip;
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    MixerCommand command;
    command.kind = MixerCommand::Kind::SetLoop;
    command.flag = loop;
    Send(command);
}

void AudioSource::SetVolume(float volume) {
    FadeVolume(volume, 0.0);
}

void AudioSource::FadeVolume(float volume, double seconds) {
    // Holds the target at once, not the progress of the fade, and a Play during the fade sends
    // this target as its volume.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    MixerCommand command;
    command.kind = MixerCommand::Kind::SetVolume;
    command.value = volume_;
    command.ramp = ToSample(seconds);
    Send(command);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.01f, 4.0f);
    MixerCommand command;
    command.kind = MixerCommand::Kind::SetPitch;
    command.value = pitch_;
    Send(command);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    MixerCommand command;
    command.kind = MixerCommand::Kind::SetMute;
    command.flag = mute;
    Send(command);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    group_ = group;
    MixerCommand command;
    command.kind = MixerCommand::Kind::SetGroup;
    // Without a group the sound goes to index 0, the master.
    command.group = static_cast<std::uint16_t>(group != nullptr ? group->index() : 0);
    Send(command);
}

void AudioSource::Play() {
    Start(-1);
}

void AudioSource::PlayScheduled(double time) {
    Start(ToSample(time));
}

// Shared by Play and PlayScheduled; -1 stands for no scheduled time. Without a clip nothing is
// sent and the voice keeps doing what it did.
void AudioSource::Start(std::int64_t at) {
    if (clip_ == nullptr) {
        return;
    }
    // Must come before the command, which carries a bare pointer to the samples that the mixer
    // reads later.
    mixer_->Retain(clip_->shared(), clip_->retainedBy());
    MixerCommand command;
    command.kind = MixerCommand::Kind::Play;
    command.samples = clip_->data();
    command.frames = clip_->samples();
    command.channels = clip_->channels();
    command.time = at;
    // Play carries the source's current settings along with the clip. Mute has no place in it and
    // follows as a command of its own.
    command.position = startPosition_;
    command.flag = loop_;
    command.value = volume_;
    command.pitch = pitch_;
    command.group = static_cast<std::uint16_t>(group_ != nullptr ? group_->index() : 0);
    Send(command);
    if (mute_) {
        SetMute(true);
    }
    // Set after both sends, as each overwrites the expectation. An idle source therefore reports
    // isPlaying right after Play, before the mix has seen the command.
    expectedState_ = Mixer::VoiceState::Scheduled;
    expectedPosition_ = startPosition_;
    // A start position serves one start; the next Play begins at 0 unless it is set again.
    startPosition_ = 0;
}

void AudioSource::SetScheduledEndTime(double time) {
    MixerCommand command;
    command.kind = MixerCommand::Kind::SetEnd;
    command.time = ToSample(time);
    Send(command);
}

void AudioSource::Stop() {
    MixerCommand command;
    command.kind = MixerCommand::Kind::Stop;
    Send(command);
    expectedState_ = Mixer::VoiceState::Idle;
    expectedPosition_ = 0;
    startPosition_ = 0;
}

void AudioSource::Pause() {
    // Taken before Send, because the outcome depends on the state the command meets: a sounding
    // voice becomes paused, while an idle one stays idle.
    const Mixer::VoiceView view = View();
    MixerCommand command;
    command.kind = MixerCommand::Kind::Pause;
    Send(command);
    expectedState_ = Sounding(view.state) ? Mixer::VoiceState::Paused : view.state;
    expectedPosition_ = view.position;
}

void AudioSource::UnPause() {
    const Mixer::VoiceView view = View();
    MixerCommand command;
    command.kind = MixerCommand::Kind::UnPause;
    Send(command);
    // Only a paused voice resumes. Scheduled is the expected state until the mix reports its own,
    // and it already counts as playing.
    expectedState_ = view.state == Mixer::VoiceState::Paused ? Mixer::VoiceState::Scheduled : view.state;
    expectedPosition_ = view.position;
}

bool AudioSource::isPlaying() const {
    return Sounding(View().state);
}

std::int64_t AudioSource::timeSamples() const {
    const Mixer::VoiceView view = View();
    // While idle this is the position the next Play will use, so a value set before playing reads
    // back.
    return view.state == Mixer::VoiceState::Idle ? startPosition_ : view.position;
}

void AudioSource::SetTimeSamples(std::int64_t position) {
    const Mixer::VoiceView view = View();
    position = std::max<std::int64_t>(0, position);
    // An idle voice has nothing to move, so the position waits for the next Play. Otherwise the
    // voice is moved by command.
    if (view.state == Mixer::VoiceState::Idle) {
        startPosition_ = position;
        return;
    }
    MixerCommand command;
    command.kind = MixerCommand::Kind::SetPosition;
    command.position = position;
    Send(command);
    // Only the position is replaced; Send has already kept the state.
    expectedPosition_ = position;
}

double AudioSource::time() const {
    return static_cast<double>(timeSamples()) / Mixer::SampleRate;
}

}  // namespace Engine
