#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"
#include "game/model/ActiveObjectEffectData.hpp"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

// The behaviour of a pooled obstacle: its match-start effect, pause, resume and revive, and the
// hit that kills the bird. Listens to "Match Paused", "Match Resumed" and "Player Resurrect
// Success" while enabled. Sits on the obstacle's root; its colliders are on child parts.
class ObstacleManager : public Engine::Component {
public:
    Engine::Rigidbody* ownRigidbody = nullptr;
    // The triggers that kill the bird.
    std::vector<Engine::Collider*> colliderCollection;
    ActiveObjectEffectData onMatchStartEffect;
    Engine::Vector3 startingPosition;
    Engine::Vector3 startingRotation;

    void InitializeBehaviour();
    // The bird touched it: it stops killing and stops moving.
    void AnswerToCollisionWithPlayer();

    void AnswerToPlayerResurrect();
    void AnswerToMatchPaused();
    void AnswerToMatchResumed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetCollidersEnabled(bool enabled);
};
