#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.hpp"

struct AudioChannelSettings;

// One design-controlled channel: its settings (authored) and its sub-channels, made at
// preparation; a sub-channel's place in the list is its index.
struct AudioChannelData {
    const AudioChannelSettings* channelScriptable = nullptr;
    std::vector<std::unique_ptr<Engine::AudioSource>> subChannelCollection;
};
