#include "game/scenes/GameplaySceneBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "game/match/GameplaySceneManager.hpp"

void GameplaySceneBuilder::Build(Engine::Scene& /*scene*/, SensibleDataOnClientSettings& gameState) {
    auto& manager = Engine::GameObject::Create("Gameplay Scene Manager").AddComponent<GameplaySceneManager>();
    manager.sensibleDataOnClientSettingsLocal = &gameState;
}
