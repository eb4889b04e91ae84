#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.hpp"

namespace Engine {

class Mixer;

// The game's view of the mixer's groups: a tree under "Master", and volumes exposed under names
// that the game sets and reads in dB (-80 dB = silence, up to +20 dB). Lives on the game's thread;
// every change reaches the mix through the command queue.
class AudioMixer {
public:
    explicit AudioMixer(std::shared_ptr<Mixer> mixer);

    AudioMixerGroup& master() { return *groups_.front(); }
    // A new group mixing into parent (the master when null). Throws InvalidOperationException when
    // the name is taken or all Mixer::MaxGroups groups exist.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(std::string_view name) const;

    // Exposes group's volume under parameter (a name taken already is an InvalidOperationException).
    void ExposeVolume(const AudioMixerGroup& group, std::string parameter);

    // False, changing nothing, when no parameter has that name. The value is clamped to -80..+20.
    bool SetFloat(std::string_view name, float db);
    // False, leaving db alone, when no parameter has that name. During a fade: where it is now.
    bool GetFloat(std::string_view name, float& db) const;
    // Moves the parameter to db over seconds of the DSP clock, linearly in dB, sample by sample,
    // from the next rendered sample. False when no parameter has that name.
    bool FadeFloat(std::string_view name, float db, double seconds);

private:
    struct Parameter {
        std::string name;
        int group;
    };
    struct Level {
        float from = 0.0f;
        float to = 0.0f;
        std::int64_t start = 0;
        std::int64_t length = 0;
    };

    const Parameter* Find(std::string_view name) const;
    float Current(int group) const;

    std::shared_ptr<Mixer> mixer_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
    std::vector<Level> levels_;
};

}  // namespace Engine
