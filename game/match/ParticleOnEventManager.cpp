/*
 * Plays a ParticleBurst each time the event chosen at creation is raised on the bus.
 */
#include "game/match/ParticleOnEventManager.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/routines/Timing.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/ParticleBurst.hpp"

void ParticleOnEventManager::Awake() {
    listenedEvent_ = gameEvent;
    ListenTo<&ParticleOnEventManager::ExecuteParticle>(listenedEvent_, this);
}

void ParticleOnEventManager::OnDestroy() {
    // The delayed stop keeps a pointer to the particle system, so it must not be left waiting
    // after this component.
    Engine::Timing::KillCoroutines(waitForStop_);
    StopListeningTo<&ParticleOnEventManager::ExecuteParticle>(listenedEvent_, this);
}

void ParticleOnEventManager::ExecuteParticle() {
    ParticleBurst::Play(*this, waitForStop_);
}
