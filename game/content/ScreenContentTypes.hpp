#pragma once

class MatchScreensSettings;

namespace Engine {
class AssetDatabase;
}

// Teaches the database the asset types of the match's screens: the level-end score settings and
// the times, address and pictures of the HUD, the coin counter and the popups.
void RegisterScreenContentTypes(Engine::AssetDatabase& database);

// Refuses a screen picture that is not a piece of an atlas: checked once every sprite is read, as
// the settings may be read before the atlas's list.
void CheckScreenPictures(const MatchScreensSettings& settings);
