/*
 * Runs one pooled obstacle through a match: InitializeBehaviour records its resting pose and
 * starts the effect, a hit pauses it, and a revive restores that pose and starts it again. Pause
 * and resume change only the effect's time scale. InitializeBehaviour must be called once the
 * obstacle has been placed, since the pose it reads is the one a revive returns to.
 */
#include "game/level/ObstacleManager.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/match/GameplaySceneManager.hpp"

void ObstacleManager::OnEnable() {
    ListenTo<&ObstacleManager::AnswerToMatchPaused>(GameEvent::MatchPaused, this);
    ListenTo<&ObstacleManager::AnswerToMatchResumed>(GameEvent::MatchResumed, this);
    ListenTo<&ObstacleManager::AnswerToPlayerResurrect>(GameEvent::PlayerResurrectSuccess, this);
}

void ObstacleManager::OnDisable() {
    StopListeningTo<&ObstacleManager::AnswerToMatchPaused>(GameEvent::MatchPaused, this);
    StopListeningTo<&ObstacleManager::AnswerToMatchResumed>(GameEvent::MatchResumed, this);
    StopListeningTo<&ObstacleManager::AnswerToPlayerResurrect>(GameEvent::PlayerResurrectSuccess, this);
    onMatchStartEffect.KillEffect();
}

void ObstacleManager::InitializeBehaviour() {
    startingPosition = transform().localPosition();
    startingRotation = transform().localEulerAngles();
    onMatchStartEffect.InitializeEffect(*ownRigidbody);
    // A hit during an earlier use leaves the colliders off, so a reused obstacle needs them turned
    // on again.
    SetCollidersEnabled(true);
    onMatchStartEffect.RestartEffect(*ownRigidbody);
}

void ObstacleManager::AnswerToCollisionWithPlayer() {
    SetCollidersEnabled(false);
    onMatchStartEffect.PauseEffect();
}

void ObstacleManager::AnswerToPlayerResurrect() {
    // The local pose is written first because the body is then given the world pose read back from
    // it.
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
