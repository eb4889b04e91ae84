#pragma once

#include "game/audio/DesignControlledChannelType.hpp"
#include "game/audio/SubChannelIndex.hpp"
#include "game/audio/SubChannelMode.hpp"

namespace Engine {
class AudioClip;
}

// One request to play a clip on a design-controlled channel.
struct DesignControlledAudioPacket {
    DesignControlledChannelType channelType = DesignControlledChannelType::StaticPlayer;
    SubChannelMode subChannelMode = SubChannelMode::FindFirstFree;
    SubChannelIndex subChannelIndex = SubChannelIndex::None;
    const Engine::AudioClip* clipToPlay = nullptr;
    bool inLoop = false;

    // The dynamic channel ignores the mode and the loop flag.
    bool IsNotDynamicChannel() const {
        return channelType != DesignControlledChannelType::DynamicEnvironment;
    }
};
