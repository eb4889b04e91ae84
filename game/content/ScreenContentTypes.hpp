#pragma once

namespace Engine {
class AssetDatabase;
}

// Teaches the database the asset types of the match's screens: the level-end score settings and
// the times and address of the HUD, the coin counter and the popups.
void RegisterScreenContentTypes(Engine::AssetDatabase& database);
