#pragma once

#include "engine/render/ParticleSystem.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/routines/Timing.hpp"

// The burst both particle components play on their event: optionally moved to a followed
// transform first, and stopped a while after the last burst (a new burst restarts the delay).
class ParticleBurst {
public:
    template <class Effect>
    static void Play(Effect& effect, Engine::CoroutineHandle& waitForStop) {
        if (effect.toBeStopped) {
            Engine::Timing::KillCoroutines(waitForStop);
        }
        if (effect.onPlace) {
            effect.transform().SetPosition(effect.transformToConsider->position() + effect.onPlaceOffset);
        }
        effect.ownParticleSystem->Play();
        if (effect.toBeStopped) {
            waitForStop =
                Engine::Timing::RunCoroutine(WaitForStop(effect.ownParticleSystem, effect.stopAfter));
        }
    }

private:
    static Engine::Routine WaitForStop(Engine::ParticleSystem* particles, float seconds) {
        co_yield Engine::Timing::WaitForSeconds(seconds);
        particles->Stop(true);
    }
};
