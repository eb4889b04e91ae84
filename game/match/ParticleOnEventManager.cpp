#include "game/match/ParticleOnEventManager.hpp"

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/routines/Timing.hpp"
#include "game/match/GameplaySceneManager.hpp"

void ParticleOnEventManager::Awake() {
    listenedName_ = GameplaySceneManager::EventCollection.at(gameEvent);
    Engine::UIEventBus::AddListener<&ParticleOnEventManager::ExecuteParticle>(listenedName_, this);
}

void ParticleOnEventManager::OnDestroy() {
    Engine::Timing::KillCoroutines(waitForStop_);
    Engine::UIEventBus::RemoveListener<&ParticleOnEventManager::ExecuteParticle>(listenedName_, this);
}

void ParticleOnEventManager::ExecuteParticle() {
    if (toBeStopped) {
        Engine::Timing::KillCoroutines(waitForStop_);
    }
    if (onPlace) {
        transform().SetPosition(transformToConsider->position() + onPlaceOffset);
    }
    ownParticleSystem->Play();
    if (toBeStopped) {
        waitForStop_ = Engine::Timing::RunCoroutine(WaitForStop());
    }
}

Engine::Routine ParticleOnEventManager::WaitForStop() {
    co_yield Engine::Timing::WaitForSeconds(stopAfter);
    ownParticleSystem->Stop(true);
}
