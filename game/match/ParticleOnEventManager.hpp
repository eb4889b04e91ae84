#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "game/model/GameEvent.hpp"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

// A burst bound to one authored game event: each time the event is announced the particle
// system plays (optionally moved onto a transform first, optionally stopped a while later).
class ParticleOnEventManager : public Engine::Component {
public:
    // Authored; gameEvent is read at creation.
    Engine::ParticleSystem* ownParticleSystem = nullptr;
    GameEvent gameEvent = GameEvent::TapPressed;
    bool onPlace = false;
    Engine::Transform* transformToConsider = nullptr;
    bool toBeStopped = false;
    float stopAfter = 0.0f;
    Engine::Vector3 onPlaceOffset;

    void ExecuteParticle();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::CoroutineHandle waitForStop_;
    // The event listened to since creation: what OnDestroy removes, whatever gameEvent says by then.
    GameEvent listenedEvent_ = GameEvent::TapPressed;
};
