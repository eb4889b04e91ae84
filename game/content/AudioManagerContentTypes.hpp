#pragma once

namespace Engine {
class AssetDatabase;
}

// Teaches the database the settings of the scene's audio channel manager (AudioManagerSettings).
void RegisterAudioManagerContentTypes(Engine::AssetDatabase& database);
