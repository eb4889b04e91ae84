/*
 * Keeps the look of the tap burst in step with the landing streak. The event handlers registered
 * in Awake change currentLevel_ and pass it to SetParticleLevel, which copies that level's colours
 * and size multiplier from the selected character into the particle system. A tap only plays what
 * was last set, so a newly selected character shows at the next call of SetParticleLevel.
 */
#include "game/match/TapInLoopManager.hpp"

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PositionConstraint.hpp"
#include "engine/routines/Timing.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/ParticleBurst.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CharacterScriptable.hpp"

void TapInLoopManager::Awake() {
    Engine::GameObject* player = Engine::GameObject::FindWithTag("Player");
    if (player == nullptr) {
        throw Engine::InvalidOperationException("The tap effect has no object tagged \"Player\" to follow.");
    }
    positionConstraint->SetSource(0, *player, 1.0f);
    currentLevel_ = 0;
    SetParticleLevel(0);
    ListenTo<&TapInLoopManager::ExecuteParticle>(GameEvent::TapPressed, this);
    ListenTo<&TapInLoopManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    ListenTo<&TapInLoopManager::AnswerToMatchExit>(GameEvent::MatchExit, this);
    ListenTo<&TapInLoopManager::ExecutePillarReachedLogic>(GameEvent::NormalLanding2, this);
    ListenTo<&TapInLoopManager::ExecutePerfectLandingLogic>(GameEvent::PerfectLanding2, this);
}

void TapInLoopManager::OnDestroy() {
    // Ends a delayed stop that may still be waiting, so that it cannot run on after this component
    // is gone.
    Engine::Timing::KillCoroutines(waitForStop_);
    // Mirrors the registrations in Awake one for one; a listener left behind would be called on a
    // destroyed object.
    StopListeningTo<&TapInLoopManager::ExecuteParticle>(GameEvent::TapPressed, this);
    StopListeningTo<&TapInLoopManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    StopListeningTo<&TapInLoopManager::AnswerToMatchExit>(GameEvent::MatchExit, this);
    StopListeningTo<&TapInLoopManager::ExecutePillarReachedLogic>(GameEvent::NormalLanding2, this);
    StopListeningTo<&TapInLoopManager::ExecutePerfectLandingLogic>(GameEvent::PerfectLanding2, this);
}

void TapInLoopManager::ExecuteParticle() {
    ParticleBurst::Play(*this, waitForStop_);
}

void TapInLoopManager::AnswerToMatchStarted() {
    // Dresses the burst even when the level is already 0, which picks up a character selected
    // since the last call.
    currentLevel_ = 0;
    SetParticleLevel(0);
}

void TapInLoopManager::AnswerToMatchExit() {
    currentLevel_ = 0;
    SetParticleLevel(0);
}

void TapInLoopManager::ExecutePillarReachedLogic() {
    // At level 0 the look is already the first one, so consecutive normal landings skip the work.
    if (currentLevel_ != 0) {
        currentLevel_ = 0;
        SetParticleLevel(0);
    }
}

void TapInLoopManager::ExecutePerfectLandingLogic() {
    // Counts first and clamps after: landings take 0 to 1 to 2, and the next reaches 3, is set
    // back to 2 and leaves the look as it is.
    ++currentLevel_;
    if (currentLevel_ <= highestLevel) {
        SetParticleLevel(currentLevel_);
    } else {
        currentLevel_ = highestLevel;
    }
}

void TapInLoopManager::SetParticleLevel(int index) {
    // Both lookups use at(), so a character index or level outside its list throws instead of
    // reading past the end; a negative index becomes a huge one in the cast and throws too.
    const SensibleDataOnClientSettings& state = *GameplaySceneManager::sensibleDataOnClientSettings();
    const CharacterScriptable& character =
        *state.characterCollection.at(static_cast<std::size_t>(state.currentOnUiSelectedCharacter));
    const ParticleOnLandingData& look =
        character.particleOnLandingDataCollection.at(static_cast<std::size_t>(index));
    ownParticleSystem->colorOverLifetime.enabled = true;
    ownParticleSystem->colorOverLifetime.color = look.colorOverLifeTimeGradient;
    // The authored size curve stays; only its multiplier is the level's.
    ownParticleSystem->sizeOverLifetime.enabled = true;
    ownParticleSystem->sizeOverLifetime.multiplier = look.sizeCurveMultiplier;
}
