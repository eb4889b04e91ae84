/*
 * Switches a pillar's body between two effects: one runs from InitializeBehaviour until the
 * landing, the other from the landing until a revive or the next initialisation. Both are given
 * the same rigidbody, so each switch pauses one before it restarts the other. Pausing and resuming
 * the match only change the effects' time scale, which leaves that choice as it was.
 * InitializeBehaviour has to run before a revive, which puts back the pose recorded there.
 */
#include "game/level/PillarManager.hpp"

#include <string>

#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"

namespace {

// The loader names pillars "Pillar <index>"; the index is what follows "Pillar".
constexpr std::size_t pillarNamePrefixLength = 6;

}  // namespace

void PillarManager::OnEnable() {
    ListenTo<&PillarManager::AnswerToMatchPaused>(GameEvent::MatchPaused, this);
    ListenTo<&PillarManager::AnswerToMatchResumed>(GameEvent::MatchResumed, this);
    ListenTo<&PillarManager::AnswerToPlayerResurrect>(GameEvent::PlayerResurrectSuccess, this);
}

void PillarManager::OnDisable() {
    StopListeningTo<&PillarManager::AnswerToMatchPaused>(GameEvent::MatchPaused, this);
    StopListeningTo<&PillarManager::AnswerToMatchResumed>(GameEvent::MatchResumed, this);
    StopListeningTo<&PillarManager::AnswerToPlayerResurrect>(GameEvent::PlayerResurrectSuccess, this);
    // Enabling alone does not bring killed effects back; InitializeBehaviour has to set them up
    // again after the next spawn.
    onMatchStartEffect.KillEffect();
    onPillarReachedEffect.KillEffect();
}

void PillarManager::InitializeBehaviour() {
    startingPosition = transform().localPosition();
    startingRotation = transform().localEulerAngles();
    onMatchStartEffect.InitializeEffect(*ownRigidbody);
    onPillarReachedEffect.InitializeEffect(*ownRigidbody);
    if (landingZoneTrigger != nullptr) {
        landingZoneTrigger->SetEnabled(true);
    }
    onPillarReachedEffect.PauseEffect();
    onMatchStartEffect.RestartEffect(*ownRigidbody);
}

void PillarManager::AnswerToTriggerWithPlayer() {
    if (landingZoneTrigger != nullptr) {
        // With the trigger off, further contact cannot count as a second landing; only
        // InitializeBehaviour turns it on again, a revive does not.
        landingZoneTrigger->SetEnabled(false);
    }
    onMatchStartEffect.PauseEffect();
    onPillarReachedEffect.RestartEffect(*ownRigidbody);
}

float PillarManager::ReturnOwnHighestY() const {
    // Half the y scale is added to the centre, which takes the pillar as one unit high before
    // scaling: at y 2 with scale 6 the top is at 5.
    return transform().localPosition().y + 0.5f * transform().localScale().y;
}

void PillarManager::AnswerToPlayerResurrect() {
    transform().SetLocalPosition(startingPosition);
    transform().SetLocalEulerAngles(startingRotation);
    // The body would take a transform write only at the next step; the effects restart from it now.
    ownRigidbody->SetPositionAndRotation(transform().position(), transform().rotation());
    onPillarReachedEffect.PauseEffect();
    // For "Pillar 12" the remainder is " 12"; std::stoi skips the space and gives 12. A name
    // without a number after the prefix makes it throw.
    const int courseIndex = std::stoi(gameObject().name().substr(pillarNamePrefixLength));
    // The pillar whose index equals pillarReached keeps both effects paused, so it stays at its
    // starting pose.
    if (courseIndex != GameplaySceneManager::sensibleDataOnClientSettings()->pillarReached) {
        onMatchStartEffect.RestartEffect(*ownRigidbody);
    }
}

void PillarManager::AnswerToMatchPaused() {
    onMatchStartEffect.SetEffectTimeScale(0.0f);
    onPillarReachedEffect.SetEffectTimeScale(0.0f);
}

void PillarManager::AnswerToMatchResumed() {
    onMatchStartEffect.SetEffectTimeScale(1.0f);
    onPillarReachedEffect.SetEffectTimeScale(1.0f);
}
