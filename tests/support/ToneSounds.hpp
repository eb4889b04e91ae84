#pragma once

#include <memory>

#include "engine/assets/AssetDatabase.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace TestSupport {

// The game's sound groups and playlists as its sound drafts (content/audio/*.json.in) describe
// them, each file a short tone made here, so a run can play through the real mixer before the
// sound files exist. Make it before the Runtime it is installed in, so it outlives it.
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
