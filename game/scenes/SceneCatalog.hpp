#pragma once

#include <optional>

#include "game/model/MatchRequest.hpp"

class GameContent;

// The game's build settings: which scene has which build index and how each is assembled.
class SceneCatalog {
public:
    static constexpr int BootSceneIndex = 0;
    static constexpr const char* BootSceneName = "Boot";
    // The scene the boot switches to by the name of VeltranUtils::SceneType::GamePlay.
    static constexpr int GameplaySceneIndex = 2;
    static constexpr const char* GameplaySceneName = "GamePlay";

    // Registers every scene with the current Runtime. The content outlives the scenes. With a
    // match request, the gameplay scene starts that match on its first frame; without one it opens
    // on the menu.
    static void Register(const GameContent& content, const std::optional<MatchRequest>& match = std::nullopt);
};
