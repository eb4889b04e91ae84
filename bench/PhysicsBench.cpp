#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BulletAllocator.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SoftBody.hpp"
#include "engine/tween/RigidbodyTweens.hpp"

namespace {

constexpr int BoxCount = 40;
constexpr int TriggerCount = 20;
constexpr double Step = 0.02;

float BoxX(int i) {
    return static_cast<float>(i) * 3.0f - 6.0f;
}

// The first coin hangs over the bird's pillar (the first), the others between pillars further on.
float CoinX(int i) {
    return i == 0 ? BoxX(0) : BoxX(2 * i) + 1.5f;
}

// The bird hops on the first (wide) pillar and falls through a coin trigger on every hop; the other
// pillars bob up and down (kinematic, tweened) with coins above them.
void BM_PhysicsFrameSoftBirdFortyBoxesTwentyTriggers(benchmark::State& state) {
    Engine::Runtime runtime;
    for (int i = 0; i < BoxCount; ++i) {
        Engine::GameObject& pillar = Engine::GameObject::Create("Pillar");
        pillar.transform().SetPosition({BoxX(i), -1.0f, 20.0f});
        pillar.AddComponent<Engine::BoxCollider>().SetSize({i == 0 ? 6.0f : 2.0f, 2.0f, 40.0f});
        Engine::Rigidbody& body = pillar.AddComponent<Engine::Rigidbody>();
        body.SetIsKinematic(true);
        if (i > 2) {
            Engine::RigidbodyTweens::Move(body, {BoxX(i), -0.5f, 20.0f}, 0.7f + 0.01f * static_cast<float>(i))
                .SetLoops(-1, Engine::LoopType::Yoyo)
                .Play();
        }
    }
    for (int i = 0; i < TriggerCount; ++i) {
        Engine::GameObject& coin = Engine::GameObject::Create("Coin");
        coin.transform().SetPosition({CoinX(i), 2.5f, 20.0f});
        auto& trigger = coin.AddComponent<Engine::BoxCollider>();
        trigger.SetIsTrigger(true);
        trigger.SetSize({1.0f, 1.0f, 40.0f});
    }
    Engine::GameObject& bird = Engine::GameObject::Create("Bird");
    const Engine::Vector3 home{BoxX(0), 2.5f, 20.0f};
    bird.transform().SetPosition(home);
    Engine::SoftBody& soft = bird.AddComponent<Engine::SoftBody>();
    int contacts = 0;
    soft.onCollisionEnter = [&contacts](const Engine::Collision&) { ++contacts; };
    soft.onTriggerEnter = [&contacts](Engine::Collider&) { ++contacts; };

    int frame = 0;
    auto run = [&] {
        if (++frame % 100 == 0) {
            // Up, and back towards the middle of its pillar.
            soft.AddForce({0.5f * (home.x - soft.centre().x), 6.0f, 0.0f}, Engine::ForceMode::VelocityChange);
        }
        if (soft.centre().y < -10.0f) {
            soft.MoveTo(home);  // fell off: back on the pillar, as after a death
        }
        runtime.Step(Step);
    };
    for (int i = 0; i < 2000; ++i) {
        run();  // twenty hops: pools, caches and Bullet's buffers at their working size
    }
    contacts = 0;
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        run();
    }
    const auto allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] = allocations / iterations;
    state.counters["contacts_per_frame"] = static_cast<double>(contacts) / iterations;
    state.counters["bullet_objects"] = static_cast<double>(Engine::PhysicsWorld::Instance().bodyCount());
    state.counters["frame_time"] =
        benchmark::Counter(iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsFrameSoftBirdFortyBoxesTwentyTriggers);

// The same Bullet objects in a bare world stepped directly: eleven spheres (no springs; the
// engine's sweep settings), forty
// kinematic boxes moved by hand, twenty triggers. The difference to the frame above is what our
// layer costs (components, transforms, tweens, springs, contact tracking and delivery).
void BM_PhysicsBareBulletSameBodies(benchmark::State& state) {
    // Bullet's memory through the engine's recycling allocator (which takes new blocks from
    // operator new, so they are counted), as in the engine's world.
    Engine::BulletAllocator::Install();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity({0.0f, -9.81f, 0.0f});

    btBoxShape boxShape({1.0f, 1.0f, 20.0f});
    btBoxShape wideShape({3.0f, 1.0f, 20.0f});
    btBoxShape coinShape({0.5f, 0.5f, 20.0f});
    btSphereShape pointShape(0.25f);
    btSphereShape coreShape(0.5f);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> coins;
    for (int i = 0; i < BoxCount; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, i == 0 ? &wideShape : &boxShape);
        info.m_startWorldTransform.setOrigin({BoxX(i), -1.0f, 20.0f});
        auto& box = bodies.emplace_back(std::make_unique<btRigidBody>(info));
        box->setCollisionFlags(box->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        box->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(box.get());
    }
    for (int i = 0; i < TriggerCount; ++i) {
        auto& coin = coins.emplace_back(std::make_unique<btCollisionObject>());
        coin->setCollisionShape(&coinShape);
        coin->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
        coin->getWorldTransform().setOrigin({CoinX(i), 2.5f, 20.0f});
        world.addCollisionObject(coin.get());
    }
    for (int i = 0; i <= 10; ++i) {
        const bool core = i == 10;
        btVector3 inertia;
        btCollisionShape& shape = core ? static_cast<btCollisionShape&>(coreShape) : pointShape;
        const float mass = core ? 0.5f : 0.1f;
        shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        const float angle = static_cast<float>(i) * 0.6283185f;
        info.m_startWorldTransform.setOrigin(
            core ? btVector3(BoxX(0), 2.5f, 20.0f)
                 : btVector3(BoxX(0) + std::cos(angle), 2.5f + std::sin(angle), 20.0f));
        auto& point = bodies.emplace_back(std::make_unique<btRigidBody>(info));
        point->setActivationState(DISABLE_DEACTIVATION);
        // The engine's continuous-collision setting for a sphere.
        const float radius = core ? 0.5f : 0.25f;
        point->setCcdMotionThreshold(0.2f * radius);
        point->setCcdSweptSphereRadius(0.9f * radius);
        world.addRigidBody(point.get());
    }
    int frame = 0;
    auto run = [&] {
        ++frame;
        for (int i = 3; i < BoxCount; ++i) {
            btTransform pose = bodies[static_cast<std::size_t>(i)]->getWorldTransform();
            pose.setOrigin(
                {BoxX(i),
                 -0.75f + 0.25f * std::sin(static_cast<float>(frame) * 0.05f + static_cast<float>(i)),
                 20.0f});
            bodies[static_cast<std::size_t>(i)]->setWorldTransform(pose);
        }
        world.stepSimulation(static_cast<btScalar>(Step), 0, static_cast<btScalar>(Step));
    };
    for (int i = 0; i < 300; ++i) {
        run();
    }
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        run();
    }
    const auto allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["allocations_per_step"] = allocations / iterations;
    state.counters["step_time"] =
        benchmark::Counter(iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (auto& body : bodies) {
        world.removeRigidBody(body.get());
    }
    for (auto& coin : coins) {
        world.removeCollisionObject(coin.get());
    }
}
BENCHMARK(BM_PhysicsBareBulletSameBodies);

}  // namespace
