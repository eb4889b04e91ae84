#pragma once

#include <memory>

#include "engine/core/Runtime.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

// The Bullet world of a Runtime, stepped at every fixed step (FramePhase::FixedStep). After each
// step it writes the dynamic bodies' poses to their transforms and delivers the contacts that
// started in that step (PhysicsCallbacks) - so a callback may change the world freely.
class PhysicsWorld : public Subsystem {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    static PhysicsWorld& Instance();

    // Default (0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);

    // Bodies and colliders currently in the world (benchmarks, tests).
    std::size_t bodyCount() const;

    struct Native;
    Native& native() { return *native_; }

private:
    void Step();

    std::unique_ptr<Native> native_;
};

}  // namespace Engine
