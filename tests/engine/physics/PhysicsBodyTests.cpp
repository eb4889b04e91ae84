/*
 * Checks how rigid bodies respond to forces, gravity, limits, constraints and direct placement,
 * and how they behave in contact. The shared fixture supplies helpers that make objects and
 * advance the simulation by fixed steps of Dt. Much of the checking turns on timing: forces and
 * kinematic moves wait for the next step, while setters and direct placement act at once.
 * Free-flight results are compared closely, but resting and pushed bodies get wider margins
 * because contacts settle approximately.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

using namespace Engine;
using PhysicsTestSupport::PhysicsTest;

namespace {

// One row of the table: a force mode and the velocity change it must cause.
struct ForceCase {
    ForceMode mode;
    // Expected velocity change for F = (2, 4, -6), m = 2, dt = 0.02.
    Vector3 deltaV;
};

class PhysicsForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceModes, ChangeTheVelocityByTheTableAmountInOneStep) {
    GameObject& ball = Ball("Ball", {0.0f, 10.0f, 0.0f});
    Rigidbody& body = Body(ball);
    // Gravity would add its own change to y and spoil the comparison with the table.
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    body.AddForce({2.0f, 4.0f, -6.0f}, GetParam().mode);
    EXPECT_FLOAT_EQ(body.velocity().x, 1.0f) << "forces wait for the step";
    Steps(1);
    const Vector3 expected = Vector3{1.0f, 0.0f, 0.0f} + GetParam().deltaV;
    EXPECT_FLOAT_EQ(body.velocity().x, expected.x);
    EXPECT_FLOAT_EQ(body.velocity().y, expected.y);
    EXPECT_FLOAT_EQ(body.velocity().z, expected.z);
    // The second step shows that the queued force was used up; a force that lingered would change
    // y again.
    Steps(1);
    EXPECT_FLOAT_EQ(body.velocity().y, expected.y) << "a force acts in one step only";
}

// For x, with force 2, mass 2 and step 0.02: Force gives 2 / 2 * 0.02 = 0.02, Acceleration skips
// the mass for 0.04, Impulse skips the time for 1, and VelocityChange skips both for 2.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, {0.02f, 0.04f, -0.06f}},
                                           ForceCase{ForceMode::Acceleration, {0.04f, 0.08f, -0.12f}},
                                           ForceCase{ForceMode::Impulse, {1.0f, 2.0f, -3.0f}},
                                           ForceCase{ForceMode::VelocityChange, {2.0f, 4.0f, -6.0f}}));

TEST_F(PhysicsTest, TorqueModesScaleLikeForceModes) {
    // Acceleration and VelocityChange ignore the inertia; Force is Impulse times dt.
    auto spin = [this](ForceMode mode) {
        GameObject& ball = Ball("Spinner", {0.0f, 0.0f, 0.0f});
        Rigidbody& body = Body(ball);
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        // A small inertia can turn an impulse into a very fast spin. Clamping that at the default
        // limit would break the ratio between Force and Impulse.
        body.SetMaxAngularVelocity(1000.0f);
        body.AddTorque({0.0f, 0.0f, 3.0f}, mode);
        Steps(1);
        // Read before the ball is destroyed, because the body goes with it. Destroying it also
        // keeps the next spinner from starting inside this one.
        const float z = body.angularVelocity().z;
        DestroyImmediate(ball);
        return z;
    };
    EXPECT_FLOAT_EQ(spin(ForceMode::VelocityChange), 3.0f);
    EXPECT_FLOAT_EQ(spin(ForceMode::Acceleration), 3.0f * Dt);
    // Both spins use identical balls, so the unknown inertia cancels out and only the factor Dt
    // remains.
    EXPECT_FLOAT_EQ(spin(ForceMode::Force), spin(ForceMode::Impulse) * Dt);
}

TEST_F(PhysicsTest, GravityPullsDynamicBodiesOnly) {
    EXPECT_EQ(PhysicsWorld::gravity(), Vector3(0.0f, -9.81f, 0.0f));
    GameObject& falling = Ball("Falling", {0.0f, 10.0f, 0.0f});
    GameObject& floating = Ball("Floating", {5.0f, 10.0f, 0.0f});
    Body(floating).SetUseGravity(false);
    GameObject& held = Ball("Held", {10.0f, 10.0f, 0.0f});
    Body(held).SetIsKinematic(true);
    Steps(1);
    EXPECT_FLOAT_EQ(Body(falling).velocity().y, -9.81f * Dt);
    // The velocity is updated first and the new value moves the body, so y drops by 9.81 * 0.02 *
    // 0.02 = 0.003924 in the very first step. Moving with the old velocity would leave it at 10.
    EXPECT_FLOAT_EQ(Body(falling).transform().position().y, 10.0f - 9.81f * Dt * Dt);
    EXPECT_TRUE(Body(floating).velocity().Equals(Vector3::zero()));
    EXPECT_TRUE(held.transform().position().Equals({10.0f, 10.0f, 0.0f}));

    PhysicsWorld::SetGravity({0.0f, -20.0f, 0.0f});
    // Taking the difference removes the speed gained under the old gravity, leaving the new -20 *
    // 0.02 = -0.4.
    const float before = Body(falling).velocity().y;
    Steps(1);
    EXPECT_FLOAT_EQ(Body(falling).velocity().y - before, -20.0f * Dt);
}

TEST_F(PhysicsTest, AngularSpeedNeverExceedsTheLimit) {
    GameObject& ball = Ball("Ball", {0.0f, 0.0f, 0.0f});
    Rigidbody& body = Body(ball);
    body.SetUseGravity(false);
    EXPECT_FLOAT_EQ(body.maxAngularVelocity(), 7.0f);
    body.SetAngularVelocity({0.0f, 30.0f, 40.0f});
    // The setter clamps at once by scaling the whole vector: length 50 becomes 7, and y keeps its
    // share of 30 / 50 = 0.6.
    EXPECT_NEAR(body.angularVelocity().magnitude(), 7.0f, 1e-4f);
    EXPECT_NEAR(body.angularVelocity().normalized().y, 0.6f, 1e-5f) << "the direction is kept";

    // Torque reaches the velocity through the step and not through the setter, so the limit has to
    // hold on that path too.
    body.AddTorque({100.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_LE(body.angularVelocity().magnitude(), 7.0f + 1e-4f);

    body.SetMaxAngularVelocity(50.0f);
    // Without drag, the speed of 20 should survive the step unchanged now that the limit lies
    // above it.
    body.SetAngularDrag(0.0f);
    body.SetAngularVelocity({20.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body.angularVelocity().magnitude(), 20.0f, 1e-3f);
}

TEST_F(PhysicsTest, FreezingAnAxisKeepsTheBodyOnIt) {
    GameObject& ball = Ball("Ball", {0.0f, 0.0f, 0.0f});
    Rigidbody& body = Body(ball);
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ);
    // Gravity is still on, so the frozen y axis has to resist both this push and the pull of
    // gravity.
    body.AddForce({1.0f, 1.0f, 1.0f}, ForceMode::VelocityChange);
    Steps(5);
    // Five steps at speed 1 cover about 0.1, so the bound of 0.05 leaves room for losses.
    EXPECT_GT(ball.transform().position().x, 0.05f);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 0.0f);
    EXPECT_FLOAT_EQ(ball.transform().position().z, 0.0f);
}

TEST_F(PhysicsTest, WritingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject& ball = Ball("Ball", {0.0f, 0.0f, 0.0f});
    Rigidbody& body = Body(ball);
    body.SetUseGravity(false);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(1);
    ball.transform().SetPosition({100.0f, 5.0f, 0.0f});
    Steps(1);
    // The step starts from the written position and adds one step of the kept velocity: 100 + 1 *
    // 0.02.
    EXPECT_FLOAT_EQ(body.position().x, 100.0f + Dt);
    EXPECT_FLOAT_EQ(body.position().y, 5.0f);
    EXPECT_FLOAT_EQ(body.velocity().x, 1.0f);

    // Unlike MovePosition, this places the body immediately and updates the transform without a
    // step.
    body.SetPositionAndRotation({-3.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 0.0f, 90.0f));
    EXPECT_TRUE(ball.transform().position().Equals({-3.0f, 0.0f, 0.0f})) << "placed at once";
    EXPECT_TRUE(body.position().Equals({-3.0f, 0.0f, 0.0f}));
}

TEST_F(PhysicsTest, KinematicMovePositionReachesItsTargetAtTheNextStep) {
    GameObject& mover = StaticBox("Mover", {0.0f, 0.0f, 0.0f}, Vector3::one());
    Rigidbody& body = mover.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    // The target is stored for the step, so the body still reports its old position on the next
    // lines.
    body.MovePosition({2.0f, 1.0f, 0.0f});
    body.MoveRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
    EXPECT_TRUE(body.position().Equals(Vector3::zero())) << "not before the step";
    Steps(1);
    EXPECT_EQ(body.position(), Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(mover.transform().position(), Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(mover.transform().rotation(), Quaternion::Euler(0.0f, 0.0f, 30.0f));
    // Further steps must not repeat the move or carry on with the speed it implied.
    Steps(3);
    EXPECT_EQ(mover.transform().position(), Vector3(2.0f, 1.0f, 0.0f)) << "and stays there";
}

TEST_F(PhysicsTest, AKinematicBodyPushesARestingDynamicBody) {
    // The box is 1 high and centred at -0.5, which puts its top at y = 0; a unit crate then rests
    // with its centre at 0.5.
    StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 10.0f});
    GameObject& crate = StaticBox("Crate", {3.0f, 0.5f, 0.0f}, Vector3::one());
    crate.AddComponent<Rigidbody>();
    GameObject& pusher = StaticBox("Pusher", {0.0f, 0.5f, 0.0f}, Vector3::one());
    Rigidbody& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    // A sleeping crate is the harder case, since the pusher's contact has to wake it.
    Steps(60);  // the crate settles (and may fall asleep)
    const float restX = crate.transform().position().x;
    for (int i = 1; i <= 100; ++i) {
        // Each step moves the target by 0.05, or 2.5 units per second, and the hundredth reaches x
        // = 5.
        kinematic.MovePosition({0.05f * static_cast<float>(i), 0.5f, 0.0f});
        Steps(1);
    }
    EXPECT_FLOAT_EQ(pusher.transform().position().x, 5.0f);
    // Both boxes are 1 wide, so touching centres are 1 apart and the crate belongs near 6. The
    // bound of 5.9 allows for slight overlap.
    EXPECT_GT(crate.transform().position().x, 5.9f) << "pushed ahead of the pusher";
    EXPECT_GT(crate.transform().position().x, restX + 2.5f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "still on the ground";
}

TEST_F(PhysicsTest, ACapsuleStandsOnItsAxisAndScaleGrowsShapes) {
    StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 10.0f});
    GameObject& capsule = GameObject::Create("Capsule");
    capsule.transform().SetPosition({0.0f, 3.0f, 0.0f});
    auto& shape = capsule.AddComponent<CapsuleCollider>();
    shape.SetHeight(3.0f);
    shape.SetRadius(0.5f);
    Rigidbody& body = capsule.AddComponent<Rigidbody>();
    // An upright capsule would tip over easily; freezing rotation leaves the height as the one
    // thing measured.
    body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY |
                        RigidbodyConstraints::FreezeRotationZ);
    GameObject& big = Ball("Big", {5.0f, 3.0f, 0.0f});
    big.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    // 150 steps are 3 seconds, enough to fall from y = 3 and come to rest.
    Steps(150);
    // The centre rests at half of the height 3, so the height includes the rounded ends.
    EXPECT_NEAR(capsule.transform().position().y, 1.5f, 0.05f);
    EXPECT_NEAR(big.transform().position().y, 1.0f, 0.05f) << "radius 0.5 at scale 2";

    // The ball grows where it lies: its centre is near 1 but its radius becomes 1.5, so it starts
    // about 0.5 deep in the ground and the contact has to lift it out.
    big.transform().SetLocalScale({3.0f, 3.0f, 3.0f});
    Steps(100);
    EXPECT_NEAR(big.transform().position().y, 1.5f, 0.05f) << "a scale change rebuilds the shape";
    EXPECT_THROW(shape.SetDirection(3), ArgumentOutOfRangeException);
}

}  // namespace
