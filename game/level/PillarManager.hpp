#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"
#include "game/model/ActiveObjectEffectData.hpp"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

// The behaviour of a pooled course pillar: its two effects (from the match start until the bird
// lands on it, and from the landing on), pause, resume and revive, and the landing itself.
// Listens to "Match Paused", "Match Resumed" and "Player Resurrect Success" while enabled.
class PillarManager : public Engine::Component {
public:
    Engine::Rigidbody* ownRigidbody = nullptr;
    // The volume whose contact with the bird is a landing; may be absent.
    Engine::Collider* landingZoneTrigger = nullptr;
    ActiveObjectEffectData onMatchStartEffect;
    ActiveObjectEffectData onPillarReachedEffect;
    // Local pose recorded at initialisation (rotation as Euler angles in degrees).
    Engine::Vector3 startingPosition;
    Engine::Vector3 startingRotation;

    // Called by the loader after each spawn, once the effect slots are set.
    void InitializeBehaviour();
    // The bird landed on it: one landing per pillar, then the landing motion.
    void AnswerToTriggerWithPlayer();
    // Height of the pillar's top in its parent's space.
    float ReturnOwnHighestY() const;

    void AnswerToPlayerResurrect();
    void AnswerToMatchPaused();
    void AnswerToMatchResumed();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
