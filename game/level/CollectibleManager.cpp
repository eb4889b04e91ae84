#include "game/level/CollectibleManager.hpp"

#include "engine/bus/UIEventBus.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/match/GameplaySceneManager.hpp"

namespace {

const std::string& EventName(GameEvent gameEvent) {
    return GameplaySceneManager::EventCollection.at(gameEvent);
}

}  // namespace

void CollectibleManager::OnEnable() {
    Engine::UIEventBus::AddListener<&CollectibleManager::AnswerToMatchPaused>(
        EventName(GameEvent::MatchPaused), this);
    Engine::UIEventBus::AddListener<&CollectibleManager::AnswerToMatchResumed>(
        EventName(GameEvent::MatchResumed), this);
}

void CollectibleManager::OnDisable() {
    Engine::UIEventBus::RemoveListener<&CollectibleManager::AnswerToMatchPaused>(
        EventName(GameEvent::MatchPaused), this);
    Engine::UIEventBus::RemoveListener<&CollectibleManager::AnswerToMatchResumed>(
        EventName(GameEvent::MatchResumed), this);
    onMatchStartEffect.KillEffect();
    ownParticleSystem->Stop(true);
}

void CollectibleManager::InitializeBehaviour() {
    onMatchStartEffect.InitializeEffect(*ownRigidbody);
    trigger->SetEnabled(true);
    ownRenderer->SetEnabled(true);
    onMatchStartEffect.RestartEffect(*ownRigidbody);
    ownParticleSystem->Play(true);
}

void CollectibleManager::AnswerToTriggerWithPlayer() {
    trigger->SetEnabled(false);
    ownRenderer->SetEnabled(false);
    onMatchStartEffect.PauseEffect();
    ownParticleSystem->Stop(true);
}

void CollectibleManager::AnswerToMatchPaused() {
    onMatchStartEffect.SetEffectTimeScale(0.0f);
    ownParticleSystem->Stop(true);
}

void CollectibleManager::AnswerToMatchResumed() {
    onMatchStartEffect.SetEffectTimeScale(1.0f);
    ownParticleSystem->Play(true);
}
