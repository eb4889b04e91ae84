#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"
#include "game/model/ActiveObjectEffectData.hpp"

namespace Engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
}  // namespace Engine

// The behaviour of a pooled coin: its match-start effect and glitter, pause and resume, and the
// pickup. Listens to "Match Paused" and "Match Resumed" while enabled. A taken coin stays taken
// until it is spawned again. While it waits its body (the renderer's object) turns about the
// vertical, lingering face-on; a pause holds the turn where it is.
class CollectibleManager : public Engine::Component {
public:
    Engine::Rigidbody* ownRigidbody = nullptr;
    Engine::ParticleSystem* ownParticleSystem = nullptr;
    Engine::MeshRenderer* ownRenderer = nullptr;
    Engine::Collider* trigger = nullptr;
    ActiveObjectEffectData onMatchStartEffect;
    // The body's resting pose and its turn (CourseTemplateSettings::CoinShape).
    Engine::Vector3 bodyEulerAngles;
    float turnDegreesPerSecond = 0.0f;
    float turnLinger = 0.0f;

    void InitializeBehaviour();
    // The bird took it: hidden, out of reach, still.
    void AnswerToTriggerWithPlayer();

    void AnswerToMatchPaused();
    void AnswerToMatchResumed();

    // The body's angle about the vertical now, in degrees.
    float TurnAngle() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PoseBody() const;

    // Radians of the evenly running turn, before the linger shapes it.
    float turnPhase_ = 0.0f;
    bool turning_ = false;
};
