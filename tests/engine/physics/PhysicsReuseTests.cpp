#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.hpp"

using namespace Engine;
using PhysicsTestSupport::ContactRecorder;
using PhysicsTestSupport::PhysicsTest;

namespace {

// What the world keeps from step to step instead of allocating it again: the contacts that the
// sweep of a fast body foresees, and each object's list of callback components.
class PhysicsReuse : public PhysicsTest {};

TEST_F(PhysicsReuse, AFastBallsForeseenContactBringsItToAThinWallInTheStepItGetsThere) {
    // A wall far thinner than a step of the balls' travel, which they reach in different steps:
    // the contact foreseen for each, made afresh in every step, gives it the speed that ends the
    // step at the wall (the sweep alone would stop it there at its full speed).
    GameObject& wall = StaticBox("Wall", {10.0f, 0.0f, 0.0f}, {0.1f, 20.0f, 20.0f});
    const float speeds[] = {70.0f, 120.0f, 230.0f};
    std::vector<Rigidbody*> balls;
    for (std::size_t i = 0; i < std::size(speeds); ++i) {
        Rigidbody& ball = Body(Ball("Ball", {0.0f, -4.0f + 4.0f * static_cast<float>(i), 0.0f}, 0.4f));
        ball.SetUseGravity(false);
        ball.SetVelocity({speeds[i], 0.0f, 0.0f});
        balls.push_back(&ball);
    }
    std::vector<bool> arrived(balls.size(), false);
    for (int step = 0; step < 20; ++step) {
        std::vector<float> before;
        for (const Rigidbody* ball : balls) {
            before.push_back(ball->transform().position().x);
        }
        Steps(1);
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const float x = balls[i]->transform().position().x;
            ASSERT_LT(x, wall.transform().position().x) << "speed " << speeds[i] << " through the wall";
            if (!arrived[i] && x - before[i] < speeds[i] * Dt - 1e-3f) {
                arrived[i] = true;
                EXPECT_LT(balls[i]->velocity().x, speeds[i]) << speeds[i];
                EXPECT_NEAR(balls[i]->velocity().x * Dt, x - before[i], 1e-3f) << speeds[i];
            }
        }
    }
    for (std::size_t i = 0; i < balls.size(); ++i) {
        EXPECT_TRUE(arrived[i]) << speeds[i];
    }
}

TEST_F(PhysicsReuse, AComponentAddedAfterTheFirstContactHearsTheNextOne) {
    GameObject& ground = StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    auto& first = ground.AddComponent<ContactRecorder>();
    GameObject& ball = Ball("Ball", {0.0f, 2.0f, 0.0f});
    Steps(60);
    ASSERT_EQ(first.Count(false), 1);
    auto& second = ground.AddComponent<ContactRecorder>();
    Collider& collider = *ball.GetComponent<Collider>();
    // Lifted and let fall again: a new contact for the ground's two listeners.
    collider.SetEnabled(false);
    Steps(1);
    ball.transform().SetPosition({0.0f, 2.0f, 0.0f});
    collider.SetEnabled(true);
    Steps(60);
    EXPECT_EQ(first.Count(false), 2);
    EXPECT_EQ(second.Count(false), 1);
}

}  // namespace
