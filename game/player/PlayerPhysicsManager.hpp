#pragma once

#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsCallbacks.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"

namespace Engine {
class SoftBody;
class Transform;
}  // namespace Engine
class PlayerGeneralSettings;
class SensibleDataOnClientSettings;

// Decides what the bird's contacts mean: a landing on a pillar's top (perfect or normal), a
// strike on a pillar's side, a coin, an obstacle, the menu pillar. Landings are announced by
// routines that spread the bookkeeping and the three landing names over successive frames;
// deaths, coins and completion go through the game state. The soft body reports its contacts
// here (its callbacks are bound at creation).
//
// Only a landing gives the input back after a side hit, and each pillar gives one landing. A bird
// that comes to rest without input where no landing is left (the pillar it stood on, a ledge)
// would wait for ever, so once it has stayed still for the settings' time it dies as if it had
// fallen out of view: the revive offer, the first level's revive or the end of the run follow.
class PlayerPhysicsManager : public Engine::Component, public Engine::PhysicsCallbacks {
public:
    // Authored.
    Engine::SoftBody* softBodyMesh = nullptr;
    const PlayerGeneralSettings* playerGeneralSettings = nullptr;

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    // The bird touched this pillar's landing trigger.
    void ExecutePillarLandingLogic(const Engine::Transform& pillar);
    // 1 at the pillar's centre, falling linearly to 0 at either edge and beyond.
    static float CalculatePerfectLandinPercent(float landingX, const Engine::Transform& pillar);
    void ExecuteCollectibleTakenLogic();
    void ExecuteObstacleHitLogic();

    // The bird leaves the match for the menu: a bird without input is no longer watched.
    void AnswerToMatchExit();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Every landing routine runs under this tag, so the bird's destruction ends them all.
    static constexpr const char* landingRoutineTag = "Player Landing";

    Engine::Routine PerfectLandingCo();
    Engine::Routine NormalLandingCo();
    Engine::Routine DisablingInputOnLanding();
    // From a side hit until the input is back or the bird is dead: a bird that comes to rest
    // without input dies.
    Engine::Routine CheckPlayerStillWithoutInput();

    SensibleDataOnClientSettings* sensibleDataOnClientSettings_ = nullptr;
    Engine::CoroutineHandle stillWithoutInput_;
};
