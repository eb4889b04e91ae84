#pragma once

namespace Engine {

class AssetDatabase;

// Reads the sound content: "SoundGroup" and "Playlist" assets (see SoundGroup.hpp, Playlist.hpp),
// decoding every clip they name as they load.
class AudioContentTypes {
public:
    static void Register(AssetDatabase& database);
};

}  // namespace Engine
