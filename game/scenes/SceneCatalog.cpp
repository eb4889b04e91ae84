#include "game/scenes/SceneCatalog.hpp"

#include "engine/core/SceneManager.hpp"
#include "game/scenes/GameplaySceneBuilder.hpp"

void SceneCatalog::Register(SensibleDataOnClientSettings& gameState) {
    Engine::SceneManager::AddToBuildSettings(
        GameplaySceneIndex, GameplaySceneName,
        [&gameState](Engine::Scene& scene) { GameplaySceneBuilder::Build(scene, gameState); });
}
