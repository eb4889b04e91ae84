/*
 * Validates a preview request against the loaded content and assembles the scene that shows it.
 * Check refuses indices the game state does not hold; Build takes the request as given and does
 * not call Check itself. Build creates the tool's object first and fills in its settings, then
 * adds the managers, the event sounds, the level and the player. It ends by looking up, by name
 * and tag, the objects the tool drives, so these must exist by then.
 */
#include "game/scenes/PreviewSceneBuilder.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.hpp"
#include "game/audio/SoundOnEventManager.hpp"
#include "game/content/GameContent.hpp"
#include "game/level/EnvironmentLoader.hpp"
#include "game/level/ParallaxLoader.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/scenes/AppInitializer.hpp"
#include "game/scenes/LevelSceneBuilder.hpp"
#include "game/scenes/PlayerSceneBuilder.hpp"
#include "game/scenes/SceneToolManager.hpp"

namespace {

// Valid indices run from 0 to count - 1: with a count of 3, index 2 passes and 3 throws. The count
// is cast to int before the subtraction, so an empty collection refuses every index with "0 to -1"
// in the message instead of a wrapped unsigned number.
void CheckIndex(const char* what, int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::invalid_argument("there is no " + std::string(what) + " " + std::to_string(index) +
                                    " (they are 0 to " + std::to_string(static_cast<int>(count) - 1) + ")");
    }
}

}  // namespace

void PreviewSceneBuilder::Check(const GameContent& content, const PreviewRequest& request) {
    const SensibleDataOnClientSettings& state = content.gameState();
    switch (request.kind) {
        case PreviewRequest::Kind::Level: {
            // SceneToolManager::Awake ignores the request's world and level in this case, so they
            // are not checked either.
            if (request.defaultLevel) {
                return;
            }
            const bool endless = request.gameType == GameType::Endless;
            const auto& worlds = endless ? state.endlessWorldCollection : state.worldCollection;
            // The world has to pass first, because the level's upper bound is read from that
            // world's own collection.
            CheckIndex(endless ? "Endless world" : "Story world", request.world, worlds.size());
            // The temporary string lives until the end of the full expression, so the pointer from
            // c_str stays valid for the whole call.
            CheckIndex(("level of world " + std::to_string(request.world)).c_str(), request.level,
                       worlds[static_cast<std::size_t>(request.world)]->levelCollection.size());
            return;
        }
        case PreviewRequest::Kind::LogicUnit:
            CheckIndex("logic unit", request.index, state.logicUnitCollection.size());
            return;
        case PreviewRequest::Kind::Backdrop:
            CheckIndex("backdrop world", request.index, state.parallaxWorldCollection.size());
            return;
    }
}

void PreviewSceneBuilder::Build(Engine::Scene& /*scene*/, const GameContent& content,
                                const PreviewRequest& opening, float startDelay) {
    using Engine::GameObject;
    // The Story world collection must hold at least one world, since front() is taken from it
    // below without a test.
    SensibleDataOnClientSettings& state = content.gameState();
    auto& tool = GameObject::Create("Scene Tool Manager").AddComponent<SceneToolManager>();
    // SceneToolManager::Awake dereferences both settings and reads the opening, so these fields
    // have to be filled in before it runs.
    tool.sensibleDataOnServerSettings = &content.defaultProgress();
    tool.sensibleDataOnClientSettings = &state;
    tool.opening = opening;
    tool.startDelay = startDelay;
    // The first Story world's look stands in wherever the game state has none yet.
    tool.defaultEnvironmentMaterial = state.worldCollection.front()->environmentMaterialScriptable;
    tool.defaultEnvironmentParallax = state.worldCollection.front()->environmentParallaxScriptable;

    GameObject::Create("App Initializer").AddComponent<AppInitializer>();
    auto& manager = GameObject::Create("Gameplay Scene Manager").AddComponent<GameplaySceneManager>();
    manager.sensibleDataOnClientSettingsLocal = &state;
    GameObject& events = GameObject::Create("Event Sounds");
    for (const auto& [event, sound] : SoundOnEventManager::GameplaySounds) {
        events.AddComponent<SoundOnEventManager>(event, sound);
    }
    LevelSceneBuilder::Build(content);
    PlayerSceneBuilder::Build(content);

    // The two loaders are fetched through the found objects at once, so both names must match
    // objects already in the scene. The pillar and the player are stored as found, and the tool
    // tests those two for null before use.
    tool.environmentLoader = GameObject::Find("Environment Loader")->GetComponent<EnvironmentLoader>();
    tool.parallaxLoader = GameObject::Find("Parallax Loader")->GetComponent<ParallaxLoader>();
    tool.menuPillar = GameObject::Find("Menu Pillar");
    tool.player = GameObject::FindWithTag("Player");
}
