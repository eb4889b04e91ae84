#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "game/model/GameType.hpp"
#include "game/model/PreviewRequest.hpp"

namespace Engine {
class GameObject;
}
class EnvironmentLoader;
class EnvironmentMaterialScriptable;
class ParallaxLoader;
class ParallaxWorldScriptable;
class SensibleData;
class SensibleDataOnClientSettings;
class SensibleDataOnServerSettings;

// The designers' development scene: no boot and no save file. At creation it makes a progress of
// its own from the default-progress asset (sharing the asset's records, so a preview's choice of
// level is the progress's too) and, after a short delay, starts a match; one second after each
// death, and after each completed match, it starts the next. Its preview operations lay out a
// level, a single logic unit or a backdrop world with the scene's real generator and backdrop.
// Must be created before the scene's GameplaySceneManager, which prepares the progress's level.
class SceneToolManager : public Engine::Component {
public:
    // Seconds from the scene's creation to its first match, and from a death to the next match.
    static constexpr float StartDelay = 3.0f;
    static constexpr float DeathDelay = 1.0f;
    // The reference x of the preview operations' layouts: what the pools hold around the course's
    // first pillar, as a level load lays it out (-1), and the backdrop where the menu shows it. An
    // editor's scene view looks along the whole course up to x = 500; our camera looks at the start,
    // and pools sized for a match run dry long before 500.
    static constexpr int LevelPreviewPosition = -1;

    // Authored.
    SensibleDataOnServerSettings* sensibleDataOnServerSettings = nullptr;
    SensibleDataOnClientSettings* sensibleDataOnClientSettings = nullptr;
    EnvironmentLoader* environmentLoader = nullptr;
    ParallaxLoader* parallaxLoader = nullptr;
    EnvironmentMaterialScriptable* defaultEnvironmentMaterial = nullptr;
    ParallaxWorldScriptable* defaultEnvironmentParallax = nullptr;
    Engine::GameObject* menuPillar = nullptr;
    Engine::GameObject* tutorial = nullptr;
    // Hidden while a logic unit or a backdrop is looked at, so it neither stands in the picture
    // nor lands on a unit's pillar outside a match.
    Engine::GameObject* player = nullptr;
    // What the scene shows from its second frame. Only a level preview starts a match by itself;
    // a logic unit or a backdrop stays on screen until a level is asked for.
    PreviewRequest opening;
    // The delay before the first match (StartDelay; none when the scene is rebuilt on new content).
    float startDelay = StartDelay;

    // The progress this scene made live.
    std::shared_ptr<SensibleData> sensibleData;

    void PreviewLevel(int worldIndex, int levelIndex, GameType gameType);
    // ArgumentOutOfRangeException ("index") outside the game state's logic-unit collection.
    void PreviewLogicUnit(int index);
    // ArgumentOutOfRangeException ("index") outside the game state's parallax-world collection.
    void PreviewParallaxWorld(int index);
    void LoadDeathZone();
    void ClearLevel();
    void PreviewCharacter() {}

    // A match on the progress's current level now, as the death routine starts one.
    void StartMatch();
    // Leaves the match (as the menu button does) and starts no other until StartMatch: a unit or
    // a backdrop being looked at is not replaced by the next level load.
    void StopMatch();
    // Matches this scene has started.
    int matchesStarted() const { return matchesStarted_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine OpeningCo();
    Engine::Routine StartCo();
    Engine::Routine DeathCo();
    void LaunchMatch();
    void Hold();
    void AnswerToPlayerDeath();
    void AnswerToMatchCompleted();
    void GiveLoadersTheGameState();

    Engine::CoroutineHandle opening_;
    Engine::CoroutineHandle start_;
    Engine::CoroutineHandle restart_;
    int matchesStarted_ = 0;
    bool holding_ = false;
};
