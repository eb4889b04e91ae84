#pragma once

#include <memory>

#include "engine/assets/AssetDatabase.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace TestSupport {

// The game's sound groups and playlists as its sound lists (content/audio/*.json) describe
// them, each file a short tone made here, so a run plays through the real mixer without decoding
// the real files. Make it before the Runtime it is installed in, so it outlives it.
class ToneSounds {
public:
    ToneSounds();

    // Puts the mixer's sound-group player, on these sounds, behind the current Runtime.
    void Install();

private:
    TemporaryFolder folder_{"tones"};
    Engine::AssetDatabase database_;
};

}  // namespace TestSupport
