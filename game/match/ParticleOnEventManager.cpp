#include "game/match/ParticleOnEventManager.hpp"

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/routines/Timing.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/ParticleBurst.hpp"

void ParticleOnEventManager::Awake() {
    listenedName_ = GameplaySceneManager::EventCollection.at(gameEvent);
    Engine::UIEventBus::AddListener<&ParticleOnEventManager::ExecuteParticle>(listenedName_, this);
}

void ParticleOnEventManager::OnDestroy() {
    Engine::Timing::KillCoroutines(waitForStop_);
    Engine::UIEventBus::RemoveListener<&ParticleOnEventManager::ExecuteParticle>(listenedName_, this);
}

void ParticleOnEventManager::ExecuteParticle() {
    ParticleBurst::Play(*this, waitForStop_);
}
