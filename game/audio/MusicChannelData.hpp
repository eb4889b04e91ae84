#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.hpp"

struct MusicChannelSettings;

// The music channel: its settings (authored, holding the handles' state) and its sources, two per
// handle in handle order.
struct MusicChannelData {
    MusicChannelSettings* channelScriptable = nullptr;
    std::vector<std::unique_ptr<Engine::AudioSource>> subChannelCollection;
};
