/*
 * Runs a preview scene: it makes a progress live, lays out the requested opening and starts
 * matches after a delay, a death or a completed match. Separate coroutines wait for the opening,
 * the first match and the next match, and holding_ keeps deaths from starting a match while a unit
 * or a backdrop is on show. Each route to a match ends in LaunchMatch, which prepares the game
 * state before it sends the load and start events. The preview methods likewise write the shared
 * game state first and then call the loaders.
 */
#include "game/scenes/SceneToolManager.hpp"

#include <string>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/routines/Timing.hpp"
#include "game/level/DeathZoneManager.hpp"
#include "game/level/EnvironmentLoader.hpp"
#include "game/level/ParallaxLoader.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"

namespace {

// Returns the element pointed to, not the pointer in the list. With 4 entries, index 3 passes
// while 4 and -1 throw.
template <class List>
auto& Entry(List& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        throw Engine::ArgumentOutOfRangeException(
            "index", std::to_string(index),
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return *list[static_cast<std::size_t>(index)];
}

// The records of one kind of a unit as the game state's new current list, every one spawned.
template <class Record, class Spawn>
void SpawnAll(std::optional<SlidingList<Record>>& current, std::optional<SlidingKeyMap>& offsets,
              const std::vector<Record>& records, Spawn spawn) {
    // emplace discards the previous list, so records of an earlier layout do not mix with the
    // unit's. The new list is complete before the first spawn.
    current.emplace();
    current->Append(records);
    // The unit stands at its own origin, whatever level was laid out before.
    offsets.emplace();
    // The index handed to spawn is the record's position in the unit: three records spawn as 0, 1
    // and 2, and an empty collection leaves an empty current list and spawns nothing.
    for (std::size_t i = 0; i < records.size(); ++i) {
        spawn(records[i], static_cast<int>(i));
    }
}

}  // namespace

void SceneToolManager::Awake() {
    SensibleDataBaseClass::SetGitMode(SensibleDataKeeperGitMode::UnCommittedChanges);
    SensibleDataBaseClass::OfflineMode() = sensibleDataOnServerSettings->offline;
    // The choice is written into the settings' own general record, the one handed to the progress
    // below. A default-level request, like one for a unit or a backdrop, leaves the record's level
    // as it is.
    if (opening.kind == PreviewRequest::Kind::Level && !opening.defaultLevel) {
        SensibleDataGeneral& general = *sensibleDataOnServerSettings->general;
        general.currentGameType = opening.gameType;
        general.currentWorld = opening.world;
        general.currentLevel = opening.level;
    }
    sensibleData = std::make_shared<SensibleData>();
    sensibleData->SetGeneral(sensibleDataOnServerSettings->general);
    sensibleData->SetCharacterCollection(sensibleDataOnServerSettings->characterCollection);
    sensibleData->SetWorldCollection(sensibleDataOnServerSettings->worldCollection);
    sensibleData->SetChallengeCollection(sensibleDataOnServerSettings->challengeCollection);
    sensibleData->SetUserFeedbackCollection(sensibleDataOnServerSettings->userFeedbackCollection);
    SensibleDataBaseClass::instanceData() = sensibleData;
    sensibleDataOnClientSettings->currentOnUiSelectedCharacter = sensibleData->General()->currentCharacter;
    if (opening.kind == PreviewRequest::Kind::Level) {
        start_ = Engine::Timing::RunCoroutine(StartCo());
    }
    ListenTo<&SceneToolManager::AnswerToPlayerDeath>(GameEvent::PlayerDeath, this);
    ListenTo<&SceneToolManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
}

void SceneToolManager::Start() {
    opening_ = Engine::Timing::RunCoroutine(OpeningCo());
}

// A frame after the scene's first, once every component has taken its references (the camera
// looks for the bird, which a unit's or a backdrop's preview hides).
Engine::Routine SceneToolManager::OpeningCo() {
    co_yield Engine::Timing::WaitForOneFrame;
    switch (opening.kind) {
        case PreviewRequest::Kind::Level: {
            // Without a delay the match has started by now and laid its own course out; a preview
            // laid over it would undo the match.
            if (startDelay > 0.0f) {
                // The level is read from the progress and not from the opening, so that a
                // default-level request works too: it then shows the level the record already had.
                const SensibleDataGeneral& general = *sensibleData->General();
                PreviewLevel(general.currentWorld, general.currentLevel, general.currentGameType);
            }
            break;
        }
        case PreviewRequest::Kind::LogicUnit:
            // Hold comes first so that no pending match starts over the layout. ClearLevel is
            // needed because PreviewLogicUnit does not reset the loaders itself.
            Hold();
            ClearLevel();
            PreviewLogicUnit(opening.index);
            break;
        case PreviewRequest::Kind::Backdrop:
            // PreviewParallaxWorld resets only the parallax loader, so the course's own pieces and
            // the menu pillar are dealt with by ClearLevel beforehand.
            Hold();
            ClearLevel();
            PreviewParallaxWorld(opening.index);
            break;
    }
}

void SceneToolManager::OnDestroy() {
    // The routines use this component's members after their waits and the listeners are registered
    // with its address, so both must end before the component is gone.
    Engine::Timing::KillCoroutines(opening_);
    Engine::Timing::KillCoroutines(start_);
    Engine::Timing::KillCoroutines(restart_);
    StopListeningTo<&SceneToolManager::AnswerToPlayerDeath>(GameEvent::PlayerDeath, this);
    StopListeningTo<&SceneToolManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
}

// Both start the match as the death routine does, the game state prepared before the level load
// (the preview laid out at the opening left its records in the course lists); each ends the
// other, so one match starts, whichever comes first.
Engine::Routine SceneToolManager::StartCo() {
    co_yield Engine::Timing::WaitForSeconds(startDelay);
    // Only the other routine is killed: start_ is this one, which ends by itself after the launch.
    Engine::Timing::KillCoroutines(restart_);
    LaunchMatch();
}

Engine::Routine SceneToolManager::DeathCo() {
    co_yield Engine::Timing::WaitForSeconds(DeathDelay);
    Engine::Timing::KillCoroutines(start_);
    LaunchMatch();
}

// A first match that is still pending does not block a restart; whichever routine wakes first
// drops the other. With a start delay of 3 seconds and a death at 2.5, StartCo launches at 3 and
// kills the restart due at 3.5.
void SceneToolManager::AnswerToPlayerDeath() {
    // A death while a restart is already coming (the first level revives the bird at once, and it
    // may fall again) is served by that restart: two would cut the new match short.
    if (!holding_ && !Engine::Timing::IsRunning(restart_)) {
        restart_ = Engine::Timing::RunCoroutine(DeathCo());
    }
}

// The next match follows under the same delay and guards as after a death, so a completion and a
// death close together lead to one restart.
void SceneToolManager::AnswerToMatchCompleted() {
    AnswerToPlayerDeath();
}

// Both waits are dropped so that neither launches a second match on top of this one. LaunchMatch
// clears holding_, which also lifts an earlier StopMatch.
void SceneToolManager::StartMatch() {
    Engine::Timing::KillCoroutines(start_);
    Engine::Timing::KillCoroutines(restart_);
    LaunchMatch();
}

// holding_ is already set when the exit event goes out, so a death or completion reported in
// answer to it cannot arm a restart.
void SceneToolManager::StopMatch() {
    Hold();
    SendGameEvent(GameEvent::MatchExit);
}

// opening_ is left alone: OpeningCo calls this method itself and still has its layout to do
// afterwards.
void SceneToolManager::Hold() {
    Engine::Timing::KillCoroutines(start_);
    Engine::Timing::KillCoroutines(restart_);
    holding_ = true;
    if (player != nullptr) {
        player->SetActive(false);
    }
}

// Undoes Hold first, so the bird is active again before the events are sent. The count also goes
// up before them, so a listener that reads matchesStarted finds the new match included.
void SceneToolManager::LaunchMatch() {
    holding_ = false;
    if (player != nullptr) {
        player->SetActive(true);
    }
    ++matchesStarted_;
    sensibleDataOnClientSettings->SetPreLoadLevelVariables();
    SendGameEvent(GameEvent::LevelLoad);
    SendGameEvent(GameEvent::MatchStarted);
}

// Only a null reference is filled in; a loader that already has a game state keeps it.
void SceneToolManager::GiveLoadersTheGameState() {
    if (environmentLoader->sensibleDataOnClientSettings == nullptr) {
        environmentLoader->sensibleDataOnClientSettings = sensibleDataOnClientSettings;
    }
    if (parallaxLoader->sensibleDataOnClientSettings == nullptr) {
        parallaxLoader->sensibleDataOnClientSettings = sensibleDataOnClientSettings;
    }
}

void SceneToolManager::PreviewLevel(int worldIndex, int levelIndex, GameType gameType) {
    SensibleDataGeneral& general = *sensibleDataOnServerSettings->general;
    // The live progress shares this record, so a match started later plays the level previewed
    // here.
    general.currentWorld = worldIndex;
    general.currentLevel = levelIndex;
    general.currentGameType = gameType;
    sensibleDataOnClientSettings->SetPreLoadLevelVariables(*sensibleDataOnServerSettings);
    GiveLoadersTheGameState();
    // The defaults are applied after the preparation, so they fill only what it left null and do
    // not replace a level's own look.
    if (sensibleDataOnClientSettings->currentMaterialEnvironment == nullptr) {
        sensibleDataOnClientSettings->currentMaterialEnvironment = defaultEnvironmentMaterial;
    }
    if (sensibleDataOnClientSettings->currentParallaxEnvironment == nullptr) {
        sensibleDataOnClientSettings->currentParallaxEnvironment = defaultEnvironmentParallax;
    }
    // Both loaders are reset before either one loads, so that the new layout does not start from
    // the previous one.
    environmentLoader->ResetToDefault();
    parallaxLoader->ResetToDefault();
    environmentLoader->LoadLevel(LevelPreviewPosition);
    parallaxLoader->LoadLevel(LevelPreviewPosition);
    LoadDeathZone();
}

void SceneToolManager::PreviewLogicUnit(int index) {
    SensibleDataOnClientSettings& state = *sensibleDataOnClientSettings;
    if (state.currentMaterialEnvironment == nullptr) {
        state.currentMaterialEnvironment = defaultEnvironmentMaterial;
    }
    if (environmentLoader->sensibleDataOnClientSettings == nullptr) {
        environmentLoader->sensibleDataOnClientSettings = sensibleDataOnClientSettings;
    }
    // A bad index throws here, before the current course lists are replaced, so the previous
    // records stay in place.
    const LogicUnitScriptable& unit = Entry(state.logicUnitCollection, index);
    EnvironmentLoader& loader = *environmentLoader;
    // The callbacks hold the local loader by reference, which works because SpawnAll runs them
    // before it returns and does not keep them.
    SpawnAll(state.currentPillarCollection, state.currentPillarOffsetCollection,
             unit.pillarLevelSaveDataCollection,
             [&loader](const PillarLevelSaveData& record, int i) { loader.SpawnPillar(record, i); });
    SpawnAll(state.currentObstacleCollection, state.currentObstacleOffsetCollection,
             unit.obstacleLevelSaveDataCollection,
             [&loader](const ObstacleLevelSaveData& record, int i) { loader.SpawnObstacle(record, i); });
    SpawnAll(
        state.currentCollectibleCollection, state.currentCollectibleOffsetCollection,
        unit.collectibleLevelSaveDataCollection,
        [&loader](const CollectibleLevelSaveData& record, int i) { loader.SpawnCollectible(record, i); });
    LoadDeathZone();
}

void SceneToolManager::PreviewParallaxWorld(int index) {
    SensibleDataOnClientSettings& state = *sensibleDataOnClientSettings;
    if (state.currentMaterialEnvironment == nullptr) {
        state.currentMaterialEnvironment = defaultEnvironmentMaterial;
    }
    if (parallaxLoader->sensibleDataOnClientSettings == nullptr) {
        parallaxLoader->sensibleDataOnClientSettings = sensibleDataOnClientSettings;
    }
    // Entry throws before the assignment, so a bad index leaves the current backdrop unchanged.
    state.currentParallaxEnvironment = &Entry(state.parallaxWorldCollection, index);
    parallaxLoader->ResetToDefault();
    parallaxLoader->LoadLevel(ParallaxLoader::menuPosition);
    LoadDeathZone();
}

void SceneToolManager::LoadDeathZone() {
    // The strip may hang under the generator or stand on its own in the scene.
    DeathZoneManager* deathZone =
        environmentLoader->gameObject().GetComponentInChildren<DeathZoneManager>(true);
    if (deathZone == nullptr) {
        if (Engine::GameObject* strip = Engine::GameObject::Find("Death Zone")) {
            deathZone = strip->GetComponent<DeathZoneManager>();
        }
    }
    // Without a strip in the scene, or an environment to take the material from, the strip's look
    // is left as it is.
    if (deathZone == nullptr || sensibleDataOnClientSettings->currentMaterialEnvironment == nullptr) {
        return;
    }
    Engine::MeshRenderer& renderer = deathZone->gameObject().GetRequiredComponent<Engine::MeshRenderer>();
    std::vector<Engine::Material*> materials = renderer.sharedMaterials();
    // Only the first slot changes: a renderer with three materials keeps its second and third. An
    // empty list needs a slot first, because front() on an empty vector is undefined. The vector
    // is a local copy, so the change reaches the renderer only through SetSharedMaterials.
    if (materials.empty()) {
        materials.push_back(nullptr);
    }
    materials.front() = sensibleDataOnClientSettings->currentMaterialEnvironment->deathZoneMaterial;
    renderer.SetSharedMaterials(std::move(materials));
}

// The pillar and the tutorial are optional, hence the null tests. They are only switched off here;
// no method of this class switches them on again.
void SceneToolManager::ClearLevel() {
    environmentLoader->ResetToDefault();
    parallaxLoader->ResetToDefault();
    if (menuPillar != nullptr) {
        menuPillar->SetActive(false);
    }
    if (tutorial != nullptr) {
        tutorial->SetActive(false);
    }
}
