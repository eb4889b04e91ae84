#include "game/match/TapInLoopManager.hpp"

#include "engine/bus/UIEventBus.hpp"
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
    using Engine::UIEventBus;
    UIEventBus::AddListener<&TapInLoopManager::ExecuteParticle>("Tap Pressed", this);
    UIEventBus::AddListener<&TapInLoopManager::AnswerToMatchStarted>("Match Started", this);
    UIEventBus::AddListener<&TapInLoopManager::AnswerToMatchExit>("Match Exit", this);
    UIEventBus::AddListener<&TapInLoopManager::ExecutePillarReachedLogic>("Pillar Reached2", this);
    UIEventBus::AddListener<&TapInLoopManager::ExecutePerfectLandingLogic>("Perfect Landing2", this);
}

void TapInLoopManager::OnDestroy() {
    Engine::Timing::KillCoroutines(waitForStop_);
    using Engine::UIEventBus;
    UIEventBus::RemoveListener<&TapInLoopManager::ExecuteParticle>("Tap Pressed", this);
    UIEventBus::RemoveListener<&TapInLoopManager::AnswerToMatchStarted>("Match Started", this);
    UIEventBus::RemoveListener<&TapInLoopManager::AnswerToMatchExit>("Match Exit", this);
    UIEventBus::RemoveListener<&TapInLoopManager::ExecutePillarReachedLogic>("Pillar Reached2", this);
    UIEventBus::RemoveListener<&TapInLoopManager::ExecutePerfectLandingLogic>("Perfect Landing2", this);
}

void TapInLoopManager::ExecuteParticle() {
    ParticleBurst::Play(*this, waitForStop_);
}

void TapInLoopManager::AnswerToMatchStarted() {
    currentLevel_ = 0;
    SetParticleLevel(0);
}

void TapInLoopManager::AnswerToMatchExit() {
    currentLevel_ = 0;
    SetParticleLevel(0);
}

void TapInLoopManager::ExecutePillarReachedLogic() {
    if (currentLevel_ != 0) {
        currentLevel_ = 0;
        SetParticleLevel(0);
    }
}

void TapInLoopManager::ExecutePerfectLandingLogic() {
    ++currentLevel_;
    if (currentLevel_ <= highestLevel) {
        SetParticleLevel(currentLevel_);
    } else {
        currentLevel_ = highestLevel;
    }
}

void TapInLoopManager::SetParticleLevel(int index) {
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
