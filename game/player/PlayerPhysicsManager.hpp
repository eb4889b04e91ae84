#pragma once

#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsCallbacks.hpp"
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

    SensibleDataOnClientSettings* sensibleDataOnClientSettings_ = nullptr;
};
