#include "game/level/CollectibleManager.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/match/GameplaySceneManager.hpp"

void CollectibleManager::OnEnable() {
    ListenTo<&CollectibleManager::AnswerToMatchPaused>(GameEvent::MatchPaused, this);
    ListenTo<&CollectibleManager::AnswerToMatchResumed>(GameEvent::MatchResumed, this);
}

void CollectibleManager::OnDisable() {
    StopListeningTo<&CollectibleManager::AnswerToMatchPaused>(GameEvent::MatchPaused, this);
    StopListeningTo<&CollectibleManager::AnswerToMatchResumed>(GameEvent::MatchResumed, this);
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
