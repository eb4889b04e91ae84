#include "game/level/DeathZoneManager.hpp"

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"

namespace {

const std::string& EventName(GameEvent gameEvent) {
    return GameplaySceneManager::EventCollection.at(gameEvent);
}

// Length of the strip at a level load, and what each landing adds to it.
constexpr float startingLength = 900.0f;
constexpr float lengthPerLanding = 50.0f;

}  // namespace

void DeathZoneManager::Awake() {
    Engine::UIEventBus::AddListener<&DeathZoneManager::AnswerToLevelLoad>(EventName(GameEvent::LevelLoad),
                                                                          this);
    Engine::UIEventBus::AddListener<&DeathZoneManager::AnswerToPillarReached>(
        EventName(GameEvent::NormalLanding2), this);
    Engine::UIEventBus::AddListener<&DeathZoneManager::AnswerToPillarReached>(
        EventName(GameEvent::PerfectLanding2), this);
    Engine::UIEventBus::AddListener<&DeathZoneManager::InitializeSession>(
        EventName(GameEvent::SwitchAccountCompleted), this);
}

void DeathZoneManager::OnDestroy() {
    Engine::UIEventBus::RemoveListener<&DeathZoneManager::AnswerToLevelLoad>(EventName(GameEvent::LevelLoad),
                                                                             this);
    Engine::UIEventBus::RemoveListener<&DeathZoneManager::AnswerToPillarReached>(
        EventName(GameEvent::NormalLanding2), this);
    Engine::UIEventBus::RemoveListener<&DeathZoneManager::AnswerToPillarReached>(
        EventName(GameEvent::PerfectLanding2), this);
    Engine::UIEventBus::RemoveListener<&DeathZoneManager::InitializeSession>(
        EventName(GameEvent::SwitchAccountCompleted), this);
}

void DeathZoneManager::Start() {
    InitializeSession();
}

void DeathZoneManager::InitializeSession() {
    sensibleDataOnClientSettings = GameplaySceneManager::sensibleDataOnClientSettings();
    AnswerToLevelLoad();
}

void DeathZoneManager::AnswerToLevelLoad() {
    // A level load may come before this component's first frame.
    if (sensibleDataOnClientSettings == nullptr) {
        sensibleDataOnClientSettings = GameplaySceneManager::sensibleDataOnClientSettings();
    }
    ownRenderer->SetSharedMaterial(
        sensibleDataOnClientSettings->currentMaterialEnvironment->deathZoneMaterial);
    Engine::Vector3 scale = ownTransform->localScale();
    scale.x = startingLength;
    ownTransform->SetLocalScale(scale);
}

void DeathZoneManager::AnswerToPillarReached() {
    ownTransform->SetLocalScale(ownTransform->localScale() + Engine::Vector3(lengthPerLanding, 0.0f, 0.0f));
}
