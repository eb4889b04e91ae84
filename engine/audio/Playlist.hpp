#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/Asset.hpp"

namespace Engine {

class AudioClip;

// A music playlist of content/audio/playlists.json, named by its id:
//
//   {"type": "Playlist", "id": "Main Menu Music", "loop": true, "crossfade": 1.5,
//    "clips": ["audio/menu-1.ogg", "audio/menu-2.ogg"]}
//
// The clips play in order, each joined to the end of the one before on its sample; with "loop" the
// list starts over after its last clip, or, with "loopLast": true (optional), only the last clip
// repeats (an intro played once, then its loop). "crossfade" (seconds, optional, 0 by default) is how long
// the playlist before it fades out while this one fades in. Every file must exist and decode when
// the content loads.
class Playlist : public Asset {
public:
    std::vector<std::filesystem::path> files;
    std::vector<std::shared_ptr<AudioClip>> clips;
    bool loop = false;
    bool loopLast = false;
    float crossfade = 0.0f;
};

}  // namespace Engine
