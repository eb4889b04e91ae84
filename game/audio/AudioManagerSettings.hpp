#pragma once

#include <map>
#include <string>

#include "engine/assets/Asset.hpp"
#include "game/audio/AudioChannelSettings.hpp"
#include "game/audio/DesignControlledChannelType.hpp"
#include "game/audio/MusicChannelSettings.hpp"

// What the scene's AudioManager is made with (content/audio/channels.json): its design-controlled
// channels and its music channel, each naming the mixer group it plays into. The scene makes
// those groups, exposes each channel's volume under the channel's name ("StaticPlayer", ...,
// "Music"; the design-controlled groups mix into "SoundEffect"), and points the settings at them
// before the manager is created. The music handles keep their run-time state here, as the manager
// expects of its settings.
class AudioManagerSettings : public Engine::Asset {
public:
    struct Channel {
        std::string mixerGroup;
        AudioChannelSettings settings;
    };

    std::map<DesignControlledChannelType, Channel> audioChannelDataCollection;
    std::string musicMixerGroup;
    MusicChannelSettings musicChannel;
};
