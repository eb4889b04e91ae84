#pragma once

#include <map>

#include "game/audio/MusicHandleData.hpp"
#include "game/audio/SubChannelIndex.hpp"

namespace Engine {
class AudioMixerGroup;
}

// The music channel's authored settings and its handles (keys SubChannel_0 upwards, no gaps).
struct MusicChannelSettings {
    Engine::AudioMixerGroup* audioMixerGroup = nullptr;
    std::map<SubChannelIndex, MusicHandleData> musicHandleDataCollection;
    float fadeOutDefaultTime = 0.0f;
    float fadeOutDefaultVolumeTarget = 0.0f;
    float fadeInDefaultTime = 0.0f;
    float fadeInDefaultVolumeTarget = 1.0f;
};
