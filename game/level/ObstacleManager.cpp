#include "game/level/ObstacleManager.hpp"

#include "engine/bus/UIEventBus.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/match/GameplaySceneManager.hpp"

namespace {

const std::string& EventName(GameEvent gameEvent) {
    return GameplaySceneManager::EventCollection.at(gameEvent);
}

}  // namespace

void ObstacleManager::OnEnable() {
    Engine::UIEventBus::AddListener<&ObstacleManager::AnswerToMatchPaused>(EventName(GameEvent::MatchPaused),
                                                                           this);
    Engine::UIEventBus::AddListener<&ObstacleManager::AnswerToMatchResumed>(
        EventName(GameEvent::MatchResumed), this);
    Engine::UIEventBus::AddListener<&ObstacleManager::AnswerToPlayerResurrect>(
        EventName(GameEvent::PlayerResurrectSuccess), this);
}

void ObstacleManager::OnDisable() {
    Engine::UIEventBus::RemoveListener<&ObstacleManager::AnswerToMatchPaused>(
        EventName(GameEvent::MatchPaused), this);
    Engine::UIEventBus::RemoveListener<&ObstacleManager::AnswerToMatchResumed>(
        EventName(GameEvent::MatchResumed), this);
    Engine::UIEventBus::RemoveListener<&ObstacleManager::AnswerToPlayerResurrect>(
        EventName(GameEvent::PlayerResurrectSuccess), this);
    onMatchStartEffect.KillEffect();
}

void ObstacleManager::InitializeBehaviour() {
    startingPosition = transform().localPosition();
    startingRotation = transform().localEulerAngles();
    onMatchStartEffect.InitializeEffect(*ownRigidbody);
    SetCollidersEnabled(true);
    onMatchStartEffect.RestartEffect(*ownRigidbody);
}

void ObstacleManager::AnswerToCollisionWithPlayer() {
    SetCollidersEnabled(false);
    onMatchStartEffect.PauseEffect();
}

void ObstacleManager::AnswerToPlayerResurrect() {
    transform().SetLocalPosition(startingPosition);
    transform().SetLocalEulerAngles(startingRotation);
    // The body would take a transform write only at the next step; the effects restart from it now.
    ownRigidbody->SetPositionAndRotation(transform().position(), transform().rotation());
    SetCollidersEnabled(true);
    onMatchStartEffect.RestartEffect(*ownRigidbody);
}

void ObstacleManager::AnswerToMatchPaused() {
    onMatchStartEffect.SetEffectTimeScale(0.0f);
}

void ObstacleManager::AnswerToMatchResumed() {
    onMatchStartEffect.SetEffectTimeScale(1.0f);
}

void ObstacleManager::SetCollidersEnabled(bool enabled) {
    for (Engine::Collider* collider : colliderCollection) {
        collider->SetEnabled(enabled);
    }
}
