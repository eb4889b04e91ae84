#pragma once

#include <map>
#include <string>

namespace Engine {
class AudioMixerGroup;
}

// One design-controlled channel's authored settings (shareable between channels).
struct AudioChannelSettings {
    Engine::AudioMixerGroup* audioMixerGroup = nullptr;
    // Scene name -> the channel's volume in dB restored after a stop (0 dB for other scenes).
    std::map<std::string, float> startingSceneVolumeCollection;
    // Authored; not read.
    int baseSubChannels = 0;
    // Sub-channels made at creation, and the ceiling for growth (at most 25).
    int maxSubChannels = 0;
    float fadeOutDefaultTime = 0.0f;
    float fadeInDefaultTime = 0.0f;
};
