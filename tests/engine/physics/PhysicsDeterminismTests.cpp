/*
 * Runs the same busy scene twice and demands identical results down to the last bit. The scene
 * mixes tweened kinematic bodies, free balls, a trigger and a soft body pushed at fixed frames, so
 * that many parts of the simulation feed into the poses. Samples of those poses and a running
 * contact count go into one flat list of floats, which the test compares as raw memory.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SoftBody.hpp"
#include "engine/tween/RigidbodyTweens.hpp"

using namespace Engine;

namespace {

// A small match in miniature: the soft bird hops over moving pillars, balls tumble, a trigger
// watches. Returns every body's pose, sampled as it goes.
std::vector<float> RunScene() {
    // Local to the call, so the second run starts from a new runtime after the first one is gone.
    Runtime runtime;
    std::vector<float> samples;
    for (int i = 0; i < 6; ++i) {
        GameObject& pillar = GameObject::Create("Pillar");
        pillar.transform().SetPosition({static_cast<float>(i) * 4.0f, -1.0f, 20.0f});
        pillar.AddComponent<BoxCollider>().SetSize({2.0f, 2.0f, 40.0f});
        Rigidbody& body = pillar.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        // The pillar's top travels between y = 0 and y = 1.5, half its height of 2 above the
        // centre.
        RigidbodyTweens::Move(body, {static_cast<float>(i) * 4.0f, 0.5f, 20.0f}, 0.8f)
            .SetLoops(-1, LoopType::Yoyo)
            .Play();
    }
    GameObject& zone = GameObject::Create("Zone");
    zone.transform().SetPosition({8.0f, 3.0f, 20.0f});
    auto& trigger = zone.AddComponent<BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize({1.0f, 6.0f, 40.0f});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {
        GameObject& ball = GameObject::Create("Ball");
        ball.transform().SetPosition(
            {static_cast<float>(i) * 3.0f + 1.0f, 5.0f + static_cast<float>(i), 20.0f});
        ball.AddComponent<SphereCollider>().SetRadius(0.4f);
        bodies.push_back(&ball.AddComponent<Rigidbody>());
    }
    GameObject& bird = GameObject::Create("Bird");
    bird.transform().SetPosition({0.0f, 3.0f, 20.0f});
    SoftBody& soft = bird.AddComponent<SoftBody>();
    int contacts = 0;
    soft.onCollisionEnter = [&contacts](const Collision&) { ++contacts; };
    // Triggers weigh 100 and collisions 1, so a single number tells both apart: one trigger and
    // three collisions give 103.
    soft.onTriggerEnter = [&contacts](Collider&) { contacts += 100; };
    for (Rigidbody* point : soft.referencePoints()) {
        bodies.push_back(point);
    }
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 70 == 10) {
            soft.AddForce({0.0f, 9.0f, 0.0f}, ForceMode::Impulse);
            soft.AddForce({3.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
            soft.AddTorque({0.0f, 0.0f, -2.0f}, ForceMode::VelocityChange);
        }
        runtime.Step();
        if (frame % 20 == 0) {
            for (const Rigidbody* body : bodies) {
                const Vector3 p = body->position();
                const Quaternion q = body->rotation();
                samples.insert(samples.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
            // Appended last in each sample, so the final element of the list is the count at the
            // last sampled frame, 580, which the test reads with back().
            samples.push_back(static_cast<float>(contacts));
        }
    }
    return samples;
}

TEST(PhysicsDeterminism, TwoRunsGiveTheSamePosesBitForBit) {
    const std::vector<float> first = RunScene();
    const std::vector<float> second = RunScene();
    ASSERT_EQ(first.size(), second.size());
    // The sizes are asserted equal first because memcmp reads first.size() floats from both
    // buffers. It compares bits, so even 0.0 against -0.0 would fail.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_GT(first.back(), 100.0f) << "the bird went through the trigger and touched things";
}

}  // namespace
