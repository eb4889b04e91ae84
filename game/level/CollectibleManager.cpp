/*
 * Runs one coin from spawn to pickup. InitializeBehaviour starts the turn, the effect and the
 * glitter and opens the trigger; a pickup stills and hides the coin, while a pause only stills it.
 * turning_ gates the turn made in Update, and the renderer's enabled flag doubles as the record of
 * whether the coin was taken, which a resume reads.
 */
#include "game/level/CollectibleManager.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/match/GameplaySceneManager.hpp"

void CollectibleManager::Awake() {
    EnableUpdate();
}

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
    // Neighbouring coins start at different angles, so they do not turn in step.
    turnPhase_ = std::fmod(0.37f * std::fabs(transform().position().x), 2.0f * Engine::Mathf::PI);
    turning_ = true;
    // A pooled coin may still hold the pose of its last use, and with a turn speed of 0 Update
    // leaves it alone, so the new phase is applied here.
    PoseBody();
    onMatchStartEffect.InitializeEffect(*ownRigidbody);
    trigger->SetEnabled(true);
    ownRenderer->SetEnabled(true);
    onMatchStartEffect.RestartEffect(*ownRigidbody);
    ownParticleSystem->Play(true);
}

void CollectibleManager::AnswerToTriggerWithPlayer() {
    turning_ = false;
    trigger->SetEnabled(false);
    ownRenderer->SetEnabled(false);
    onMatchStartEffect.PauseEffect();
    ownParticleSystem->Stop(true);
}

void CollectibleManager::AnswerToMatchPaused() {
    turning_ = false;
    onMatchStartEffect.SetEffectTimeScale(0.0f);
    ownParticleSystem->Stop(true);
}

void CollectibleManager::AnswerToMatchResumed() {
    // A taken coin has its renderer off, so a resume does not set it turning again.
    turning_ = ownRenderer->enabled();
    onMatchStartEffect.SetEffectTimeScale(1.0f);
    ownParticleSystem->Play(true);
}

void CollectibleManager::Update() {
    if (!turning_ || turnDegreesPerSecond <= 0.0f) {
        return;
    }
    // Wrapped at one full turn so the phase stays small and keeps its precision; the sine in
    // TurnAngle repeats there too, so the body does not jump.
    turnPhase_ =
        std::fmod(turnPhase_ + Engine::Time::deltaTime() * turnDegreesPerSecond * Engine::Mathf::Deg2Rad,
                  2.0f * Engine::Mathf::PI);
    PoseBody();
}

// With turnLinger 0.25 the body turns at half speed at phase 0 and at one and a half times the
// speed at 90 degrees; above 0.5 it would run backwards around 0.
float CollectibleManager::TurnAngle() const {
    // The phase less a half-turn wave: slow where the coin faces the camera (0 and 180 degrees),
    // quick where it shows its edge.
    return (turnPhase_ - turnLinger * std::sin(2.0f * turnPhase_)) * Engine::Mathf::Rad2Deg;
}

void CollectibleManager::PoseBody() const {
    ownRenderer->transform().SetLocalRotation(
        Engine::Quaternion::AngleAxis(TurnAngle(), Engine::Vector3::up()) *
        Engine::Quaternion::Euler(bodyEulerAngles));
}
