#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.hpp"

namespace Engine {

class AudioClip;

// A sound group of content/audio/sound-groups.json: takes of one sound, played by the group's name
// (the asset's id) on one bus. The file is an array of assets of this form:
//
//   {"type": "SoundGroup", "id": "Game Tap", "bus": "Match Sounds", "volume": 0.8,
//    "pitch": {"min": 0.95, "max": 1.05}, "order": "random",
//    "variations": ["audio/tap-1.ogg", {"file": "audio/tap-2.ogg", "weight": 2}]}
//
// "bus" names the bus ("Match Sounds", "UI Sounds") that mutes the group; "volume" (0 to 1) scales
// every play; "pitch" is optional (each play picks a pitch in the range; 1 without it); "order" is
// optional, "random" (the default: takes shuffled, never the last take first after a refill) or
// "top to bottom"; a variation is a WAV or OGG file of the content folder, or an object with the
// file and a "weight" (1 or more: the take is in the pool that many times). Every file must exist
// and decode when the content loads.
class SoundGroup : public Asset {
public:
    struct Variation {
        std::filesystem::path file;
        int weight = 1;
        std::shared_ptr<AudioClip> clip;
    };

    std::string bus;
    float volume = 1.0f;
    float pitchMin = 1.0f;
    float pitchMax = 1.0f;
    bool randomized = true;
    std::vector<Variation> variations;
};

}  // namespace Engine
