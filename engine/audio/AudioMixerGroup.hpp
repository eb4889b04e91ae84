#pragma once

#include <string>

namespace Engine {

// One group of the mixer: sources route their sound into it, and it mixes, through its dB fader,
// into its parent (the master has none).
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, int index, AudioMixerGroup* parent)
        : name_(std::move(name)), index_(index), parent_(parent) {}

    const std::string& name() const { return name_; }
    int index() const { return index_; }
    AudioMixerGroup* parent() const { return parent_; }

private:
    std::string name_;
    int index_;
    AudioMixerGroup* parent_;
};

}  // namespace Engine
