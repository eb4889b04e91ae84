#pragma once

class SensibleDataOnClientSettings;

// The game's build settings: which scene has which build index and how each is assembled.
class SceneCatalog {
public:
    static constexpr int GameplaySceneIndex = 2;
    static constexpr const char* GameplaySceneName = "Gameplay";

    // Registers every scene with the current Runtime. The game state outlives the scenes.
    static void Register(SensibleDataOnClientSettings& gameState);
};
