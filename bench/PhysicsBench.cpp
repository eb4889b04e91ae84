// The physics of a live Endless match against bare Bullet. Every Bullet object of the match's world
// (shapes, masses, poses, velocities, kinematic and sleeping state) is mirrored into a
// btDiscreteDynamicsWorld built from Bullet's default parts, and after each fixed step of the
// match the mirror takes the match's poses and velocities again and makes the same step. Our
// frame is the engine's whole step (bodies and colliders taken from their transforms, the
// soft body's springs, the step, the poses written back, contacts found and delivered to the
// game); the bare frame is the mirror's stepSimulation alone. Their ratio is what our layer
// costs on top of the solver. Run: pillarhop_bench --benchmark_filter=Physics
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.hpp"
#include "bench/QuickRun.hpp"
#include "bench/Reviver.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BulletAllocator.hpp"
#include "engine/physics/PhysicsHandle.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PhysicsWorldNative.hpp"
#include "engine/physics/RigidbodyNative.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"
#include "tests/support/SilentSounds.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// A bare Bullet world holding a copy of every object of another world. Shapes are shared (Bullet
// only reads them while stepping); everything else is copied at each Sync.
class BareMirror {
public:
    BareMirror() { world_.setGravity(btVector3(0.0f, -9.81f, 0.0f)); }
    ~BareMirror() {
        for (auto& [source, mirror] : mirrors_) {
            Withdraw(mirror);
        }
    }
    BareMirror(const BareMirror&) = delete;
    BareMirror& operator=(const BareMirror&) = delete;

    // Takes on the objects of the live world as they are now: new ones are mirrored, gone ones
    // leave, and every mirror gets its source's pose, velocities and state.
    void Sync(const btDiscreteDynamicsWorld& live) {
        for (auto& [source, mirror] : mirrors_) {
            mirror.seen = false;
        }
        const btCollisionObjectArray& objects = live.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            SyncObject(*objects[i]);
        }
        for (auto& [source, mirror] : mirrors_) {
            if (!mirror.seen) {
                Withdraw(mirror);
            }
        }
    }

    void Step(float deltaTime) { world_.stepSimulation(deltaTime, 0, deltaTime); }
    int objectCount() const { return world_.getNumCollisionObjects(); }

private:
    struct Mirror {
        std::unique_ptr<btCollisionObject> object;
        const Engine::PhysicsHandle* handle = nullptr;
        bool inWorld = false;
        bool seen = false;
        const btCollisionShape* shape = nullptr;
        int flags = 0;
        int group = 0;
        int mask = 0;
    };

    // The engine's pair filter keeps the soft body's spheres (one ignore group) and a body's own
    // triggers from meeting; the bare world says the same with Bullet's own per-object list.
    void KeepApartAsTheEngineDoes(Mirror& added) {
        if (added.handle == nullptr) {
            return;
        }
        for (auto& [source, other] : mirrors_) {
            if (&other == &added || other.handle == nullptr || !other.object) {
                continue;
            }
            const bool sameGroup =
                added.handle->ignoreGroup != 0 && added.handle->ignoreGroup == other.handle->ignoreGroup;
            const bool sameBody = added.handle->body != nullptr && added.handle->body == other.handle->body;
            if (sameGroup || sameBody) {
                added.object->setIgnoreCollisionCheck(other.object.get(), true);
                other.object->setIgnoreCollisionCheck(added.object.get(), true);
            }
        }
    }

    void Withdraw(Mirror& mirror) {
        if (!mirror.inWorld) {
            return;
        }
        if (btRigidBody* body = btRigidBody::upcast(mirror.object.get())) {
            world_.removeRigidBody(body);
        } else {
            world_.removeCollisionObject(mirror.object.get());
        }
        mirror.inWorld = false;
    }

    void SyncObject(const btCollisionObject& source) {
        Mirror& mirror = mirrors_[&source];
        mirror.seen = true;
        const btRigidBody* sourceBody = btRigidBody::upcast(&source);
        if (!mirror.object) {
            if (sourceBody != nullptr) {
                btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, nullptr);
                mirror.object = std::make_unique<btRigidBody>(info);
            } else {
                mirror.object = std::make_unique<btCollisionObject>();
            }
            mirror.handle = static_cast<const Engine::PhysicsHandle*>(source.getUserPointer());
            KeepApartAsTheEngineDoes(mirror);
        }
        const btBroadphaseProxy& proxy = *source.getBroadphaseHandle();
        // Bullet sorts an object into its lists when it is added: a new shape, kind or filter
        // adds it again.
        if (mirror.inWorld &&
            (mirror.shape != source.getCollisionShape() || mirror.flags != source.getCollisionFlags() ||
             mirror.group != proxy.m_collisionFilterGroup || mirror.mask != proxy.m_collisionFilterMask)) {
            Withdraw(mirror);
        }
        btCollisionObject& object = *mirror.object;
        if (!mirror.inWorld) {
            mirror.shape = source.getCollisionShape();
            mirror.flags = source.getCollisionFlags();
            mirror.group = proxy.m_collisionFilterGroup;
            mirror.mask = proxy.m_collisionFilterMask;
            object.setCollisionShape(const_cast<btCollisionShape*>(mirror.shape));
            object.setCollisionFlags(mirror.flags);
            object.setFriction(source.getFriction());
            object.setRestitution(source.getRestitution());
            object.setCcdMotionThreshold(source.getCcdMotionThreshold());
            object.setCcdSweptSphereRadius(source.getCcdSweptSphereRadius());
            object.setWorldTransform(source.getWorldTransform());
            object.setInterpolationWorldTransform(source.getInterpolationWorldTransform());
            if (sourceBody != nullptr) {
                auto& body = static_cast<btRigidBody&>(object);
                const float inverseMass = sourceBody->getInvMass();
                body.setMassProps(inverseMass > 0.0f ? 1.0f / inverseMass : 0.0f,
                                  sourceBody->getLocalInertia());
                body.setLinearFactor(sourceBody->getLinearFactor());
                body.setAngularFactor(sourceBody->getAngularFactor());
                body.setDamping(sourceBody->getLinearDamping(), sourceBody->getAngularDamping());
                body.setSleepingThresholds(sourceBody->getLinearSleepingThreshold(),
                                           sourceBody->getAngularSleepingThreshold());
                world_.addRigidBody(&body, mirror.group, mirror.mask);
            } else {
                world_.addCollisionObject(&object, mirror.group, mirror.mask);
            }
            mirror.inWorld = true;
        }
        if (sourceBody == nullptr) {
            object.setWorldTransform(source.getWorldTransform());
            return;
        }
        auto& body = static_cast<btRigidBody&>(object);
        if (body.isKinematicObject()) {
            // Bullet moves a kinematic body by the difference to the pose it had at the last step.
            body.setWorldTransform(source.getWorldTransform());
        } else {
            body.setCenterOfMassTransform(source.getWorldTransform());
            body.setInterpolationWorldTransform(source.getInterpolationWorldTransform());
            body.setLinearVelocity(sourceBody->getLinearVelocity());
            body.setAngularVelocity(sourceBody->getAngularVelocity());
            body.setInterpolationLinearVelocity(sourceBody->getInterpolationLinearVelocity());
            body.setInterpolationAngularVelocity(sourceBody->getInterpolationAngularVelocity());
            // The engine applies gravity itself, body by body.
            const auto* handle = static_cast<const Engine::PhysicsHandle*>(source.getUserPointer());
            const bool gravity =
                handle == nullptr || handle->body == nullptr || handle->body->native().useGravity;
            body.setGravity(gravity ? world_.getGravity() : btVector3(0, 0, 0));
        }
        body.forceActivationState(source.getActivationState());
        body.setDeactivationTime(source.getDeactivationTime());
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::unordered_map<const btCollisionObject*, Mirror> mirrors_;
};

// One iteration is one fixed step of the match (frames without one are stepped untimed); the bot
// plays and is revived whenever it falls, so the course, its kinematic pillars, the coins and
// the bird's landings are all there, as in play.
void BM_PhysicsMatchFrameAgainstBareBullet(benchmark::State& state) {
    Engine::LogCapture quiet;
    SessionOptions options;
    options.match = MatchRequest{GameType::Endless, 0, 0};
    options.seed = 2026;
    GameHarness game(options);
    TestSupport::SilentSounds::Install();

    // Our step is timed between a hook that runs before the physics world's and one after it:
    // hooks of a phase run in the order they were added, the world is made with the gameplay
    // scene, and the fixed-step tweens (which come before it) are made first here.
    Engine::Runtime& runtime = game.session().runtime();
    if (Engine::PhysicsWorld::Find() != nullptr) {
        state.SkipWithError("the physics world exists before the timing hooks");
        return;
    }
    runtime.GetSubsystem<Engine::TweenManager>();
    // Bullet's memory goes through the engine's allocator from its first block on, the mirror's
    // too: it is installed for the whole process.
    Engine::BulletAllocator::Install();
    BareMirror bare;
    Clock::time_point start;
    std::uint64_t allocationsAtStart = 0;
    std::uint64_t steps = 0;
    std::uint64_t ourAllocations = 0;
    double ourMicros = 0.0;
    double bareMicros = 0.0;
    double stepMicros = 0.0;
    const auto before = runtime.AddHook(Engine::FramePhase::FixedStep, [&] {
        allocationsAtStart = Bench::AllocationCount();
        start = Clock::now();
    });
    game.BootToGameplay();
    Engine::PhysicsWorld* world = Engine::PhysicsWorld::Find();
    if (world == nullptr) {
        state.SkipWithError("the gameplay scene has no physics world");
        return;
    }
    const auto after = runtime.AddHook(Engine::FramePhase::FixedStep, [&] {
        stepMicros = MicrosecondsBetween(start, Clock::now());
        ourAllocations += Bench::AllocationCount() - allocationsAtStart;
        bare.Sync(world->native().world);
        const Clock::time_point bareStart = Clock::now();
        bare.Step(static_cast<float>(Engine::Time::fixedDeltaTime()));
        bareMicros += MicrosecondsBetween(bareStart, Clock::now());
        ourMicros += stepMicros;
        ++steps;
    });

    AutoplayBot bot(game.session().content());
    Bench::Reviver reviver(game);
    auto stepOnce = [&] {
        const std::uint64_t stepsBefore = steps;
        while (steps == stepsBefore) {
            reviver.BeforeFrame();
            bot.BeforeFrame();
            game.Step();
            quiet.Clear();
        }
    };
    // Warm-up: pools out, Bullet's caches and the mirror at their working size.
    for (int i = 0; i < 600; ++i) {
        stepOnce();
    }
    steps = 0;
    ourAllocations = 0;
    ourMicros = 0.0;
    bareMicros = 0.0;
    for (auto _ : state) {
        stepOnce();
        state.SetIterationTime(stepMicros * 1e-6);
    }
    runtime.RemoveHook(before);
    runtime.RemoveHook(after);

    const auto count = static_cast<double>(steps);
    state.counters["our_frame_us"] = ourMicros / count;
    state.counters["bare_frame_us"] = bareMicros / count;
    state.counters["ratio"] = ourMicros / bareMicros;
    state.counters["allocations_per_step"] = static_cast<double>(ourAllocations) / count;
    state.counters["bullet_objects"] = static_cast<double>(bare.objectCount());
}
BENCHMARK(BM_PhysicsMatchFrameAgainstBareBullet)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Bench::Scaled(20'000, 300));

}  // namespace
