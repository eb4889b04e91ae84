/*
 * Puts the current world's standard pillar material on one renderer at its start, at a level load
 * and after an account switch. InitializeSession ends in AnswerToLevelLoad, which reads the
 * material from the game state on each call, so a change of world shows at the next level load.
 */
#include "game/level/MainMenuPillarManager.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"

void MainMenuPillarManager::Awake() {
    ListenTo<&MainMenuPillarManager::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    ListenTo<&MainMenuPillarManager::InitializeSession>(GameEvent::SwitchAccountCompleted, this);
}

void MainMenuPillarManager::OnDestroy() {
    StopListeningTo<&MainMenuPillarManager::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    StopListeningTo<&MainMenuPillarManager::InitializeSession>(GameEvent::SwitchAccountCompleted, this);
}

void MainMenuPillarManager::Start() {
    InitializeSession();
}

void MainMenuPillarManager::InitializeSession() {
    // Replaced even when already set: AnswerToLevelLoad fills only a null pointer, so one kept
    // from before an account switch would stay in use.
    sensibleDataOnClientSettings = GameplaySceneManager::sensibleDataOnClientSettings();
    AnswerToLevelLoad();
}

void MainMenuPillarManager::AnswerToLevelLoad() {
    // A level load may come before this component's first frame.
    if (sensibleDataOnClientSettings == nullptr) {
        sensibleDataOnClientSettings = GameplaySceneManager::sensibleDataOnClientSettings();
    }
    ownRenderer->SetSharedMaterial(
        sensibleDataOnClientSettings->currentMaterialEnvironment->pillarStandardMaterial);
}
