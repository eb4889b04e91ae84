#include "game/scenes/GameplaySceneBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/scenes/LevelSceneBuilder.hpp"
#include "game/scenes/MatchLauncher.hpp"
#include "game/scenes/PlayerSceneBuilder.hpp"
#include "game/screens/MatchHud.hpp"
#include "game/screens/TapToPlayScreen.hpp"

void GameplaySceneBuilder::Build(Engine::Scene& /*scene*/, const GameContent& content,
                                 const std::optional<MatchRequest>& match, bool tapToPlay) {
    auto& manager = Engine::GameObject::Create("Gameplay Scene Manager").AddComponent<GameplaySceneManager>();
    manager.sensibleDataOnClientSettingsLocal = &content.gameState();
    LevelSceneBuilder::Build(content);
    PlayerSceneBuilder::Build(content);
    Engine::GameObject::Create("Match Hud").AddComponent<MatchHud>();
    if (tapToPlay) {
        Engine::GameObject::Create("Tap To Play Screen").AddComponent<TapToPlayScreen>();
    }
    if (match) {
        // Last, so every other component has taken its references when the match starts.
        Engine::GameObject::Create("Match Launcher").AddComponent<MatchLauncher>(*match);
    }
}
