/*
 * Keeps the group tree, the exposed volume names and a game-side record of each group's fade, and
 * sends matching commands to the mixer. A change first updates the record and then goes out as one
 * command. Reading a volume back uses the record and the mixer's sample clock, so no answer from
 * the mix is needed. A group's index ties it all together: it is the place in the group list, the
 * place in the level list and the number that commands carry.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.hpp"
#include "engine/core/Exceptions.hpp"

namespace Engine {

// The master takes index 0 and has no parent. Levels exist for the maximum number of groups from
// the start, so each group's index is valid there, and an untouched group reads 0 dB.
AudioMixer::AudioMixer(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {
    groups_.push_back(std::make_unique<AudioMixerGroup>("Master", 0, nullptr));
    levels_.resize(Mixer::MaxGroups);
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (FindGroup(name) != nullptr) {
        throw InvalidOperationException(
            std::string("The mixer already has a group \"").append(name).append("\""));
    }
    if (groups_.size() >= static_cast<std::size_t>(Mixer::MaxGroups)) {
        throw InvalidOperationException(std::string("The mixer has no room for group \"")
                                            .append(name)
                                            .append("\": it holds at most ")
                                            .append(std::to_string(Mixer::MaxGroups))
                                            .append(" groups"));
    }
    AudioMixerGroup* into = parent != nullptr ? parent : groups_.front().get();
    // The index is the list size before the push, so the first added group gets 1. Groups are not
    // removed, which keeps indices equal to positions, and they are held by pointer, so returned
    // references survive growth of the list.
    const int index = static_cast<int>(groups_.size());
    groups_.push_back(std::make_unique<AudioMixerGroup>(std::move(name), index, into));
    MixerCommand command;
    command.kind = MixerCommand::Kind::GroupParent;
    command.target = static_cast<std::uint16_t>(index);
    command.group = static_cast<std::uint16_t>(into->index());
    mixer_->Send(command);
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : groups_) {
        if (group->name() == name) {
            return group.get();
        }
    }
    return nullptr;
}

void AudioMixer::ExposeVolume(const AudioMixerGroup& group, std::string parameter) {
    if (Find(parameter) != nullptr) {
        throw InvalidOperationException(
            std::string("The mixer already exposes a parameter \"").append(parameter).append("\""));
    }
    // Only the index is kept. Two parameters may expose the same group; they then share one level,
    // and setting either changes both.
    parameters_.push_back({std::move(parameter), group.index()});
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

// Works out where a fade stands from the samples rendered since it began. From 0 to -80 dB over
// 48000 samples, 12000 samples in, it gives -20 dB. A length of 0 means the target holds at once.
float AudioMixer::Current(int group) const {
    const Level& level = levels_[static_cast<std::size_t>(group)];
    const std::int64_t done = mixer_->dspSamples() - level.start;
    if (level.length <= 0 || done >= level.length) {
        return level.to;
    }
    if (done <= 0) {
        return level.from;
    }
    return level.from + (level.to - level.from) *
                            static_cast<float>(static_cast<double>(done) / static_cast<double>(level.length));
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
    return FadeFloat(name, db, 0.0);
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
    const Parameter* parameter = Find(name);
    if (parameter == nullptr) {
        return false;
    }
    db = Current(parameter->group);
    return true;
}

bool AudioMixer::FadeFloat(std::string_view name, float db, double seconds) {
    const Parameter* parameter = Find(name);
    if (parameter == nullptr) {
        return false;
    }
    const float target = std::clamp(db, Mixer::SilenceDb, 20.0f);
    // Half a second becomes 24000 samples. Negative times count as 0, an immediate change.
    const auto length = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * Mixer::SampleRate));
    Level& level = levels_[static_cast<std::size_t>(parameter->group)];
    // The new level is built in full before it replaces the old one, so Current still sees the
    // running fade and the new one continues from its present value without a jump.
    level = {Current(parameter->group), target, mixer_->dspSamples(), length};
    MixerCommand command;
    command.kind = MixerCommand::Kind::GroupGain;
    command.target = static_cast<std::uint16_t>(parameter->group);
    // The command carries no starting value, just the target and the ramp length.
    command.value = target;
    command.ramp = length;
    mixer_->Send(command);
    return true;
}

}  // namespace Engine
