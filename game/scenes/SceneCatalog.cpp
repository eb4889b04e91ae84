/*
 * Ties scene indices and names to callbacks that assemble the scenes when they are run. The
 * callbacks hold the content by reference, so it must outlive them, while the requests, the start
 * delay and the default start are copied into them.
 */
#include "game/scenes/SceneCatalog.hpp"

#include "engine/core/SceneManager.hpp"
#include "game/content/GameContent.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/scenes/BootSceneBuilder.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/scenes/GameplaySceneBuilder.hpp"
#include "game/scenes/PreviewSceneBuilder.hpp"

void SceneCatalog::Register(const GameContent& content, const std::optional<MatchRequest>& match) {
    Engine::SceneManager::AddToBuildSettings(BootSceneIndex, BootSceneName, [&content](Engine::Scene& scene) {
        BootSceneBuilder::Build(scene, content);
    });
    // The start as authored: once the save is read, the defaults asset holds the loaded objects.
    Engine::SceneManager::AddToBuildSettings(
        GameplaySceneIndex, GameplaySceneName,
        [&content, match, defaultStart = *content.defaultProgress().general](Engine::Scene& scene) {
            // The capture dereferences the general record and so copies its values at
            // registration; each build of this scene gets that same copy.
            GameplaySceneBuilder::Build(scene, content, defaultStart, match);
        });
}

void SceneCatalog::RegisterPreview(const GameContent& content, const PreviewRequest& opening,
                                   float startDelay) {
    // The opening and the delay are captured by value, so the caller's own objects may be gone
    // when the scene is built.
    Engine::SceneManager::AddToBuildSettings(
        PreviewSceneIndex, PreviewSceneName, [&content, opening, startDelay](Engine::Scene& scene) {
            PreviewSceneBuilder::Build(scene, content, opening, startDelay);
        });
}
