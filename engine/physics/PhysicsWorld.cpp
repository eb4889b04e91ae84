#include "engine/physics/PhysicsWorld.hpp"

#include "engine/physics/BulletAllocator.hpp"
#include "engine/physics/PhysicsStepListener.hpp"
#include "engine/physics/PhysicsWorldNative.hpp"
#include "engine/tween/TweenManager.hpp"

namespace Engine {

namespace {

std::unique_ptr<PhysicsWorld::Native> MakeNative() {
    BulletAllocator::Install();  // before Bullet's first allocation
    return std::make_unique<PhysicsWorld::Native>();
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), native_(MakeNative()) {
    // Hooks of a phase run in the order they were added: the tween engine's fixed update must
    // come first, so the kinematic targets it sets are taken by this step, not the next.
    runtime_.GetSubsystem<TweenManager>();
    hook_ = runtime_.AddHook(FramePhase::FixedStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    runtime_.RemoveHook(hook_);
}

PhysicsWorld& PhysicsWorld::Instance() {
    return Runtime::Current().GetSubsystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime != nullptr ? runtime->FindSubsystem<PhysicsWorld>() : nullptr;
}

Vector3 PhysicsWorld::gravity() {
    return Instance().native_->gravity;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    Instance().native_->gravity = gravity;
}

std::size_t PhysicsWorld::bodyCount() const {
    return static_cast<std::size_t>(native_->world.getNumCollisionObjects());
}

void PhysicsWorld::Step() {
    Native& world = *native_;
    const float deltaTime = Time::fixedDeltaTime();
    world.PrepareBodies();
    world.SyncColliders();
    // Indexed: listeners never come or go inside a step, but a vector is all they need.
    for (std::size_t i = 0; i < world.listeners.size(); ++i) {
        world.listeners[i]->BeforeStep(deltaTime);
    }
    world.ApplyForces(deltaTime);
    world.world.stepSimulation(deltaTime, 0, deltaTime);
    world.FinishStep();
    for (std::size_t i = 0; i < world.listeners.size(); ++i) {
        world.listeners[i]->AfterStep();
    }
    world.WritePoses();
    for (std::size_t i = 0; i < world.listeners.size(); ++i) {
        world.listeners[i]->AfterPosesWritten();
    }
    world.contacts.Collect(world.dispatcher);
    for (std::size_t i = 0; i < world.listeners.size(); ++i) {
        world.listeners[i]->AfterContactsFound();
    }
    world.contacts.Deliver();
}

}  // namespace Engine
