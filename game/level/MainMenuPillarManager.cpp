#include "game/level/MainMenuPillarManager.hpp"

#include "engine/bus/UIEventBus.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"

namespace {

const std::string& EventName(GameEvent gameEvent) {
    return GameplaySceneManager::EventCollection.at(gameEvent);
}

}  // namespace

void MainMenuPillarManager::Awake() {
    Engine::UIEventBus::AddListener<&MainMenuPillarManager::AnswerToLevelLoad>(
        EventName(GameEvent::LevelLoad), this);
    Engine::UIEventBus::AddListener<&MainMenuPillarManager::InitializeSession>(
        EventName(GameEvent::SwitchAccountCompleted), this);
}

void MainMenuPillarManager::OnDestroy() {
    Engine::UIEventBus::RemoveListener<&MainMenuPillarManager::AnswerToLevelLoad>(
        EventName(GameEvent::LevelLoad), this);
    Engine::UIEventBus::RemoveListener<&MainMenuPillarManager::InitializeSession>(
        EventName(GameEvent::SwitchAccountCompleted), this);
}

void MainMenuPillarManager::Start() {
    InitializeSession();
}

void MainMenuPillarManager::InitializeSession() {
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
