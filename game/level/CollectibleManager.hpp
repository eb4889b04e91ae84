#pragma once

#include "engine/core/Component.hpp"
#include "game/model/ActiveObjectEffectData.hpp"

namespace Engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
}  // namespace Engine

// The behaviour of a pooled coin: its match-start effect and glitter, pause and resume, and the
// pickup. Listens to "Match Paused" and "Match Resumed" while enabled. A taken coin stays taken
// until it is spawned again.
class CollectibleManager : public Engine::Component {
public:
    Engine::Rigidbody* ownRigidbody = nullptr;
    Engine::ParticleSystem* ownParticleSystem = nullptr;
    Engine::MeshRenderer* ownRenderer = nullptr;
    Engine::Collider* trigger = nullptr;
    ActiveObjectEffectData onMatchStartEffect;

    void InitializeBehaviour();
    // The bird took it: hidden, out of reach, still.
    void AnswerToTriggerWithPlayer();

    void AnswerToMatchPaused();
    void AnswerToMatchResumed();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
