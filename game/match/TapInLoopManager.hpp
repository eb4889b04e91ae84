#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"

namespace Engine {
class ParticleSystem;
class PositionConstraint;
class Transform;
}  // namespace Engine

// The burst that follows the bird and fires on every tap. Its look climbs three levels with the
// streak of perfect landings and falls back to the first after a normal landing; the colours and
// sizes of each level come from the character being worn. Reads the game state at creation, so
// the gameplay-scene manager must be created before it.
class TapInLoopManager : public Engine::Component {
public:
    // Authored.
    Engine::PositionConstraint* positionConstraint = nullptr;
    Engine::ParticleSystem* ownParticleSystem = nullptr;
    // When set, the emission stops stopAfter seconds after the last burst.
    bool toBeStopped = false;
    float stopAfter = 0.0f;
    // When onPlace is set, each burst first moves the effect to transformToConsider + onPlaceOffset.
    Engine::Transform* transformToConsider = nullptr;
    bool onPlace = false;
    Engine::Vector3 onPlaceOffset;

    void ExecuteParticle();
    void AnswerToMatchStarted();
    void AnswerToMatchExit();
    void ExecutePillarReachedLogic();
    void ExecutePerfectLandingLogic();
    // Dresses the burst as the worn character's level index (0..2).
    void SetParticleLevel(int index);

    int currentLevel() const { return currentLevel_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static constexpr int highestLevel = 2;

    Engine::CoroutineHandle waitForStop_;
    int currentLevel_ = 0;
};
