// Our own layer: Bullet is the solver; the component model, contact delivery and the soft body are ours.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Runtime.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

// The Bullet world of a Runtime, stepped at every fixed step (FramePhase::FixedStep). Before the
// step it takes the kinematic targets and the transforms game code moved; after it, it writes
// the dynamic bodies' poses to their transforms and delivers the contacts that started in that
// step (PhysicsCallbacks) - so a callback may change the world freely. Fixed-update tweens run
// before the step, so a kinematic body they drive moves (and pushes) in the same step.
class PhysicsWorld : public Subsystem {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current Runtime, created on first use.
    static PhysicsWorld& Instance();
    // The world of the current Runtime if it has one.
    static PhysicsWorld* Find();

    // Default (0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);

    // Bullet objects currently in the world: bodies, and colliders without a body or that are
    // triggers (benchmarks, tests).
    std::size_t bodyCount() const;

    struct Native;
    Native& native() { return *native_; }

private:
    void Step();

    Runtime& runtime_;
    Runtime::HookId hook_ = 0;
    std::unique_ptr<Native> native_;
};

}  // namespace Engine
