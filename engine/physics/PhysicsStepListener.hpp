#pragma once

namespace Engine {

// Engine parts that take part in every fixed step of the world (the soft body), called in this
// order around Bullet's step.
class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;
    // Teleports are done; forces are not applied yet. May change velocities directly.
    virtual void BeforeStep(float deltaTime) = 0;
    // Bullet has stepped; the transforms are not written yet.
    virtual void AfterStep() = 0;
    // The transforms follow the bodies.
    virtual void AfterPosesWritten() = 0;
    // The contacts of the step are known (PhysicsWorld::Native::IsTouching); none is delivered yet.
    virtual void AfterContactsFound() = 0;
};

}  // namespace Engine
