/*
 * Runs tweens on kinematic rigidbodies and compares the bodies with the value the ease gives at
 * that time. A test builds its boxes through the fixture, starts a tween with Play, then runs
 * steps, which are what moves the tween on. Later tests look at what else a moving body affects: a
 * soft body in its way, and the tween left behind when its object is destroyed.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/SoftBody.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/RigidbodyTweens.hpp"
#include "engine/tween/TweenManager.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

using namespace Engine;
using PhysicsTestSupport::PhysicsTest;

namespace {

class PhysicsTweens : public PhysicsTest {
protected:
    // The object is named "Mover", the name by which the soft body test counts contacts. Being
    // kinematic, the body goes where the tween puts it and does not fall.
    Rigidbody& KinematicBox(Vector3 position, Vector3 size = Vector3::one()) {
        Rigidbody& body = StaticBox("Mover", position, size).AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        return body;
    }
};

TEST_F(PhysicsTweens, MoveDrivesAKinematicBodyAlongTheEaseAtTheFixedStep) {
    Rigidbody& body = KinematicBox({0.0f, 1.0f, 0.0f});
    RigidbodyTweens::Move(body, {10.0f, 1.0f, 0.0f}, 1.0f).Play();
    // Frames of 1/60 s: the tween advances only with the fixed steps, 0.02 s each.
    const struct {
        int frames;
        int fixedSteps;
    } checks[] = {{6, 5}, {30, 25}, {60, 50}, {66, 55}};
    // The count carries over from row to row, so the rows must rise: the second runs 24 more
    // frames, not 30.
    int frames = 0;
    for (const auto& check : checks) {
        for (; frames < check.frames; ++frames) {
            runtime.Step();
        }
        // Five steps are 0.1 s, where OutQuad gives 1 - 0.9 * 0.9 = 0.19, so x is 1.9. The last
        // row's 1.1 s is cut to the tween's 1 s: the body must stay at 10.
        const float elapsed = std::min(1.0f, 0.02f * static_cast<float>(check.fixedSteps));
        const float expected = 10.0f * EvaluateEase(Ease::OutQuad, elapsed, 1.0f);
        EXPECT_NEAR(body.position().x, expected, 1e-4f) << "after " << check.frames << " frames";
        EXPECT_NEAR(body.transform().position().x, expected, 1e-4f) << "the transform follows";
        EXPECT_FLOAT_EQ(body.position().y, 1.0f);
    }
}

TEST_F(PhysicsTweens, RotateTurnsTheBodyAndSnappingIsOffUnlessAsked) {
    Rigidbody& turner = KinematicBox({0.0f, 0.0f, 0.0f});
    RigidbodyTweens::Rotate(turner, {0.0f, 0.0f, 90.0f}, 1.0f).SetEase(Ease::Linear).Play();
    Rigidbody& smooth = KinematicBox({0.0f, 5.0f, 0.0f});
    RigidbodyTweens::Move(smooth, {3.0f, 5.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).Play();
    Rigidbody& snapped = KinematicBox({0.0f, 10.0f, 0.0f});
    RigidbodyTweens::Move(snapped, {3.0f, 10.0f, 0.0f}, 1.0f, true).SetEase(Ease::Linear).Play();
    Steps(20);  // 0.4 s of 1 s
    EXPECT_LT(Quaternion::Angle(turner.rotation(), Quaternion::Euler(0.0f, 0.0f, 36.0f)), 0.01f);
    EXPECT_NEAR(smooth.position().x, 1.2f, 1e-5f);
    // The smooth body is at 3 * 0.4 = 1.2; snapping rounds that to 1.
    EXPECT_TRUE(snapped.position().Equals({1.0f, 10.0f, 0.0f})) << snapped.position();
}

TEST_F(PhysicsTweens, ATweenedWallPushesTheSoftBody) {
    StaticBox("Floor", {0.0f, -0.5f, 20.0f}, {60.0f, 1.0f, 40.0f});
    GameObject& bird = GameObject::Create("Bird");
    bird.transform().SetPosition({0.0f, 1.3f, 20.0f});
    SoftBody& soft = bird.AddComponent<SoftBody>();
    int touches = 0;
    soft.onCollisionEnter = [&touches](const Collision& collision) {
        touches += collision.collider->gameObject().name() == "Mover" ? 1 : 0;
    };
    // The soft body settles before the wall exists, so restX is free of any push.
    Steps(100);
    const float restX = soft.centre().x;
    Rigidbody& wall = KinematicBox({-3.0f, 1.5f, 20.0f}, {1.0f, 3.0f, 10.0f});
    RigidbodyTweens::Move(wall, {4.0f, 1.5f, 20.0f}, 2.0f).SetEase(Ease::Linear).Play();
    // The 2 s move takes 100 steps; the 10 extra ones show that the wall stops at its target.
    Steps(110);
    EXPECT_FLOAT_EQ(wall.position().x, 4.0f);
    EXPECT_GT(soft.centre().x, restX + 5.0f) << "pushed ahead of the wall";
    EXPECT_GE(touches, 1);
}

TEST_F(PhysicsTweens, ATweenStopsWithItsBodysObject) {
    Rigidbody& body = KinematicBox({0.0f, 0.0f, 0.0f});
    RigidbodyTweens::Move(body, {5.0f, 0.0f, 0.0f}, 1.0f).Play();
    Steps(5);
    Destroy(body.gameObject());
    // Ten steps are 0.2 s of a 1 s tween, so it cannot have ended by finishing.
    Steps(5);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

}  // namespace
