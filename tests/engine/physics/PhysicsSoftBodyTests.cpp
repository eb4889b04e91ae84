/*
 * Tests a soft body made of a ring of point bodies around a core: its shape, its contact reports,
 * how pushes and torques act on it, and how it freezes, resets and carries attached parts. The
 * fixture drops one such body over a floor and logs its callbacks, while the test that needs
 * varied settings builds a runtime of its own for each case. Tests step the world and then read
 * the body as a whole, through its centre, squash and ring rotation, or point by point. Several
 * turn gravity off first, so that only the push under test moves the body.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/PhysicsWorldNative.hpp"
#include "engine/physics/SoftBody.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

using namespace Engine;
using PhysicsTestSupport::ContactRecorder;
using PhysicsTestSupport::PhysicsTest;

namespace {

// A bird-sized soft body over a wide floor, in the bird's plane z = 20.
class PhysicsSoftBody : public PhysicsTest {
protected:
    // Runs after the member initialisers below, so bird and body can be used here although they
    // are declared later. Both lambdas capture this and write into the fixture's lists.
    PhysicsSoftBody() {
        bird.transform().SetPosition({0.0f, 4.0f, 20.0f});
        body.onCollisionEnter = [this](const Collision& collision) {
            collisions.push_back(collision.collider->gameObject().name());
            firstNormals.push_back(collision.GetContact(0).normal);
        };
        body.onTriggerEnter = [this](Collider& other) { triggers.push_back(other.gameObject().name()); };
    }

    bool AnyPointTouches(const Collider& other) const {
        for (const Rigidbody* point : body.referencePoints()) {
            // Asks the world for the current state of each point's collider instead of relying on
            // callbacks, which gives the tests a measure independent of the reports they check.
            if (PhysicsWorld::Instance().native().IsTouching(*point->GetComponent<Collider>(), other)) {
                return true;
            }
        }
        return false;
    }

    // Total momentum divided by total mass. The forces between the points cancel out in this sum,
    // so a wobbling body still shows only what outside forces did to it.
    Vector3 MeanVelocity() const {
        Vector3 momentum;
        float mass = 0.0f;
        for (const Rigidbody* point : body.referencePoints()) {
            momentum += point->velocity() * point->mass();
            mass += point->mass();
        }
        return momentum / mass;
    }

    // The order matters from here on: floorLog is added to floor and body to bird, so each object
    // must be declared before its component.
    GameObject& floor = StaticBox("Floor", {0.0f, -0.5f, 20.0f}, {40.0f, 1.0f, 40.0f});
    ContactRecorder& floorLog = floor.AddComponent<ContactRecorder>();
    GameObject& bird = GameObject::Create("Bird");
    SoftBody& body = bird.AddComponent<SoftBody>();
    std::vector<std::string> collisions;
    std::vector<Vector3> firstNormals;
    std::vector<std::string> triggers;
};

TEST_F(PhysicsSoftBody, IsARingOfPointsAroundACoreThatTheObjectFollows) {
    const SoftBody::Settings& settings = body.settings();
    // The ring's points come first and the core is the extra, last element, so indices below
    // pointCount cover the ring alone.
    ASSERT_EQ(body.referencePoints().size(), static_cast<std::size_t>(settings.pointCount) + 1);
    EXPECT_EQ(body.referencePoints().back(), &body.core());
    for (int i = 0; i < settings.pointCount; ++i) {
        const Rigidbody& point = *body.referencePoints()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(Vector3::Distance(point.position(), body.core().position()), settings.radius, 1e-5f);
        EXPECT_TRUE(point.transform().IsChildOf(bird.transform()));
    }
    EXPECT_EQ(body.centre(), Vector3(0.0f, 4.0f, 20.0f));
    Steps(10);
    EXPECT_LT(body.core().position().y, 4.0f);
    EXPECT_TRUE(bird.transform().position().Equals(body.core().position()));
    EXPECT_THROW(body.Configure({.pointCount = 2}), ArgumentOutOfRangeException);
}

TEST_F(PhysicsSoftBody, ReportsEachTouchedColliderOnceUntilEveryPointHasLeftIt) {
    // The body lands, bounces on its springs and lands again: one report per spell of touching,
    // however many points touch in it.
    const Collider& floorCollider = *floor.GetComponent<Collider>();
    int spells = 0;
    bool touching = false;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        const bool now = AnyPointTouches(floorCollider);
        // A spell begins where touching goes from false to true: the sequence no, yes, yes, no,
        // yes counts 2. The comparison with the reports runs in each step, so a report that comes
        // late or twice fails at once.
        spells += now && !touching ? 1 : 0;
        touching = now;
        ASSERT_EQ(static_cast<int>(collisions.size()), spells) << "step " << i;
    }
    EXPECT_GE(spells, 2) << "it bounced";
    EXPECT_GT(floorLog.Count(false), spells) << "several points touch in a spell, each its own pair";
    EXPECT_NEAR(firstNormals.at(0).y, 1.0f, 1e-3f);
}

TEST_F(PhysicsSoftBody, ReportsATriggerItFallsThroughOnce) {
    // Lifts the body from y = 4 to 7 before the first step, so that it starts above the zone,
    // which spans y = 4 to 5, and has to fall through it.
    body.MoveTo({0.0f, 7.0f, 20.0f});
    StaticBox("Zone", {0.0f, 4.5f, 20.0f}, {6.0f, 1.0f, 40.0f}, true);  // above its bounces
    Steps(200);
    EXPECT_EQ(triggers, std::vector<std::string>{"Zone"}) << "every point crossed the zone";
}

TEST_F(PhysicsSoftBody, SquashesWhenItLandsAndRecoversItsShape) {
    // Both start at 1, the squash of the undeformed shape, so they move only if the body really
    // gets flatter or wider.
    float lowest = 1.0f;
    float widest = 1.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        lowest = std::min(lowest, body.squash().y);
        widest = std::max(widest, body.squash().x);
    }
    EXPECT_LT(lowest, 0.9f) << "flattened on impact";
    EXPECT_GT(widest, 1.04f) << "and wider";
    Steps(400);
    EXPECT_NEAR(body.squash().y, 1.0f, 0.04f) << "barely sagging under its weight";
    EXPECT_NEAR(body.squash().x, 1.0f, 0.04f);
    // The lowest point's sphere touches the floor at y = 0, which puts that point pointRadius up
    // and the ring's centre a further radius above it; the tolerance leaves room for sagging.
    EXPECT_NEAR(body.centre().y, body.settings().radius + body.settings().pointRadius, 0.1f) << "at rest";
}

// However it lands on a pillar top, a body left alone stays where it came to rest: it neither
// creeps, nor rolls, nor slides off, for a minute and more.
TEST(PhysicsSoftBodyAtRest, ABodyThatLandsStaysWhereItCameToRest) {
    struct Case {
        const char* name;
        float dropX;      // where it falls from, relative to the pillar's centre
        float velocityX;  // moving sideways as it falls, as after a hop
        float stiffness;
        float damping;
        float gravity;
        float spinDamping;
    };
    const Case cases[] = {
        {"centred", 0.0f, 0.0f, 150.0f, 4.0f, -9.81f, 0.0f},
        {"off centre", 1.2f, 0.0f, 150.0f, 4.0f, -9.81f, 0.0f},
        {"near the edge", -2.1f, 0.0f, 150.0f, 4.0f, -9.81f, 0.0f},
        {"a bird's hop", -1.0f, 3.0f, 400.0f, 6.0f, -36.0f, 8.0f},
        {"a stiff body", 0.6f, 0.0f, 600.0f, 4.0f, -36.0f, 0.0f},
        {"a soft body", 0.3f, -2.0f, 80.0f, 2.0f, -20.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        GameObject& pillar = GameObject::Create("Pillar");
        pillar.transform().SetPosition({0.0f, 2.0f, 20.0f});
        // The top lies at y = 4 and reaches from x = -3 to 3, so the case dropped at -2.1 comes
        // down 0.9 from the edge. There is no floor below to catch a body that slips off.
        pillar.AddComponent<BoxCollider>().SetSize({6.0f, 4.0f, 6.0f});
        GameObject& soft = GameObject::Create("Bird");
        soft.transform().SetPosition({c.dropX, 7.0f, 20.0f});
        SoftBody& ring = soft.AddComponent<SoftBody>();
        SoftBody::Settings settings;
        settings.stiffness = c.stiffness;
        settings.damping = c.damping;
        settings.restingSpinDamping = c.spinDamping;
        ring.Configure(settings);
        // Set in each pass after the new runtime is created, as every case brings its own gravity.
        PhysicsWorld::SetGravity({0.0f, c.gravity, 0.0f});
        ring.AddForce({c.velocityX, 0.0f, 0.0f}, ForceMode::VelocityChange);
        // It lands, rolls on if it came in moving, and settles.
        for (int i = 0; i < 400; ++i) {
            runtime.Step(0.02);
        }
        const Vector3 rest = ring.centre();
        const float turn = ring.ringRotation().eulerAngles().z;
        // A body that fell off would be below the pillar's top. The assertion ends the whole test,
        // so later cases do not run after such a failure.
        ASSERT_GT(rest.y, 4.0f) << "it stands on the pillar";
        float farthest = 0.0f;
        // 3000 steps of 0.02 s make 60 s. The greatest distance over all of them is kept, so a
        // body that wanders off and comes back fails too.
        for (int i = 0; i < 3000; ++i) {
            runtime.Step(0.02);
            farthest = std::max(farthest, Vector3::Distance(ring.centre(), rest));
        }
        EXPECT_LT(farthest, 0.02f) << "it stays where it came to rest, from " << rest.x;
        // DeltaAngle takes the short way round: from 359.5 to 0.3 degrees is a turn of 0.8, where
        // plain subtraction would give 359.2.
        EXPECT_LT(std::fabs(Mathf::DeltaAngle(turn, ring.ringRotation().eulerAngles().z)), 1.0f)
            << "without rolling";
    }
}

TEST_F(PhysicsSoftBody, VelocityChangeGivesTheWholeBodyTheSameChange) {
    PhysicsWorld::SetGravity(Vector3::zero());
    body.AddForce({2.0f, 3.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(1);
    for (const Rigidbody* point : body.referencePoints()) {
        EXPECT_NEAR(point->velocity().x, 2.0f, 1e-4f);
        EXPECT_NEAR(point->velocity().y, 3.0f, 1e-4f);
    }
    // Force is shared by mass: the whole body changes by F dt / M.
    float mass = 0.0f;
    for (const Rigidbody* point : body.referencePoints()) {
        mass += point->mass();
    }
    body.AddForce({0.0f, 10.0f, 0.0f}, ForceMode::Force);
    Steps(1);
    // The 3 is the speed left from the first push. With a mass of 2, for example, the force adds
    // 10 * 0.02 / 2 = 0.1 in one step, giving 3.1.
    EXPECT_NEAR(MeanVelocity().y, 3.0f + 10.0f * Dt / mass, 1e-4f);
    EXPECT_NEAR(body.squash().y, 1.0f, 1e-3f) << "a push on the whole body does not deform it";
}

TEST_F(PhysicsSoftBody, TorqueSpinsTheRingAboutItsCentre) {
    PhysicsWorld::SetGravity(Vector3::zero());
    body.AddTorque({0.0f, 0.0f, 3.0f}, ForceMode::VelocityChange);
    Steps(10);
    const float degrees = body.ringRotation().eulerAngles().z;
    // That is 0.6 rad, or about 34.4 degrees.
    EXPECT_NEAR(degrees, 3.0f * 10.0f * Dt * 180.0f / 3.14159265f, 1.0f) << "3 rad/s for 0.2 s";
    EXPECT_NEAR(body.centre().y, 4.0f, 1e-3f) << "turning, not moving";
}

TEST_F(PhysicsSoftBody, MoveToRestoresTheRestShapeWithVelocitiesReset) {
    body.AddForce({5.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    body.AddTorque({0.0f, 0.0f, 4.0f}, ForceMode::VelocityChange);
    Steps(60);  // flies, lands, rolls
    body.MoveTo({10.0f, 6.0f, 20.0f});
    // Read before any further step, so MoveTo has to take effect at once on the object, the core
    // and the ring alike.
    EXPECT_TRUE(bird.transform().position().Equals({10.0f, 6.0f, 20.0f}));
    EXPECT_EQ(body.core().position(), Vector3(10.0f, 6.0f, 20.0f));
    EXPECT_EQ(body.centre(), Vector3(10.0f, 6.0f, 20.0f));
    EXPECT_EQ(body.squash(), Vector3::one());
    EXPECT_EQ(body.ringRotation(), Quaternion::identity());
    for (const Rigidbody* point : body.referencePoints()) {
        EXPECT_TRUE(point->velocity().Equals(Vector3::zero()));
        EXPECT_TRUE(point->angularVelocity().Equals(Vector3::zero()));
    }
    Steps(1);
    // One step of gravity gives -0.196. Any velocity left over from the flight would show up in
    // the mean.
    EXPECT_NEAR(MeanVelocity().y, -9.81f * Dt, 1e-4f) << "only gravity since";
    EXPECT_NEAR(MeanVelocity().x, 0.0f, 1e-4f);
}

TEST_F(PhysicsSoftBody, ADisabledSimulationFreezesTheBodyAndEnablingResumesIt) {
    body.AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    // After 0.1 s the body has fallen only about 0.06, so it is frozen in mid-air, before any
    // contact could be logged.
    Steps(5);
    const Vector3 frozenAt = body.centre();
    const Vector3 velocity = MeanVelocity();
    body.SetSimulationEnabled(false);
    body.AddForce({0.0f, 50.0f, 0.0f}, ForceMode::VelocityChange);  // ignored while frozen
    // These 4 s would be ample for a moving body to reach the floor, so the empty logs below show
    // that it really stood still.
    Steps(200);
    EXPECT_TRUE(body.centre().Equals(frozenAt));
    EXPECT_TRUE(collisions.empty());
    EXPECT_TRUE(floorLog.entries.empty()) << "frozen points take part in no contact";

    body.SetSimulationEnabled(true);
    Steps(1);
    // The body goes on with the velocity it had when frozen. Only one step of gravity is added,
    // and the push of 50 leaves no trace.
    EXPECT_NEAR(MeanVelocity().x, velocity.x, 1e-4f);
    EXPECT_NEAR(MeanVelocity().y, velocity.y - 9.81f * Dt, 1e-4f);
    Steps(150);
    ASSERT_FALSE(collisions.empty());
    EXPECT_EQ(collisions.front(), "Floor");
}

TEST_F(PhysicsSoftBody, AtRestThePartsTurnBackUprightWhileTheRingStaysTurned) {
    SoftBody::Settings settings = body.settings();
    settings.uprightRate = 6.0f;
    body.Configure(settings);
    PhysicsWorld::SetGravity(Vector3::zero());
    GameObject& beak = GameObject::Create("Beak", &bird.transform());
    beak.transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    body.Attach(beak.transform());

    // Spinning fast: the parts turn with the ring.
    body.AddTorque({0.0f, 0.0f, 40.0f}, ForceMode::VelocityChange);
    body.AddForce({10.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(6);
    ASSERT_GT(Quaternion::Angle(body.ringRotation(), Quaternion::identity()), 20.0f);
    EXPECT_LT(Quaternion::Angle(body.partsRotation(), body.ringRotation()), 1.0f);

    // Stopped where it lies: the ring keeps its turn, the parts right themselves within a second.
    for (Rigidbody* point : body.referencePoints()) {
        // Clearing the velocity of each point, the core included, stops both travel and spin,
        // since the ring's spin is nothing but its points moving round the centre.
        point->SetVelocity(Vector3::zero());
        point->SetAngularVelocity(Vector3::zero());
    }
    const Quaternion lying = body.ringRotation();
    Steps(60);
    EXPECT_LT(Quaternion::Angle(body.ringRotation(), lying), 5.0f);
    EXPECT_LT(Quaternion::Angle(body.partsRotation(), Quaternion::identity()), 2.0f);
    // The beak follows partsRotation and not the ring, which is still turned at this moment.
    EXPECT_EQ(beak.transform().rotation(), body.transform().rotation() * body.partsRotation());
}

TEST_F(PhysicsSoftBody, AttachedPartsTurnWithTheRingAndRefitTakesNewPoses) {
    PhysicsWorld::SetGravity(Vector3::zero());
    GameObject& beak = GameObject::Create("Beak", &bird.transform());
    beak.transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    GameObject& wing = GameObject::Create("Wing", &bird.transform());
    wing.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    // The offsets are set before Attach, and the expected positions below are those same offsets
    // turned with the ring.
    body.Attach(beak.transform());
    body.Attach(wing.transform());
    body.AddTorque({0.0f, 0.0f, 5.0f}, ForceMode::VelocityChange);
    Steps(15);
    const Quaternion turn = body.ringRotation();
    ASSERT_GT(Quaternion::Angle(turn, Quaternion::identity()), 20.0f);
    // With a quarter turn about z, for example, the offset (0.5, 0, 0) would become (0, 0.5, 0)
    // from the centre.
    EXPECT_EQ(beak.transform().position(), body.centre() + turn * Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(beak.transform().rotation(), turn);

    wing.transform().SetLocalPosition({0.0f, -0.4f, 0.0f});  // posed again by game code
    // The new offset is taken as one in the unturned body, so the ring's turn is applied to it
    // here. The beak was not posed again and must keep its old offset; taking its already turned
    // pose as a new one would turn it twice.
    body.RefitAttachPoints();
    EXPECT_EQ(wing.transform().position(), body.centre() + turn * Vector3(0.0f, -0.4f, 0.0f));
    EXPECT_EQ(beak.transform().position(), body.centre() + turn * Vector3(0.5f, 0.0f, 0.0f)) << "unchanged";
}

TEST_F(PhysicsSoftBody, AKinematicBoxRisingUnderTheBodyLiftsIt) {
    GameObject& lift = StaticBox("Lift", {0.0f, 0.5f, 20.0f}, {4.0f, 1.0f, 4.0f});
    Rigidbody& platform = lift.AddComponent<Rigidbody>();
    platform.SetIsKinematic(true);
    // The box's top is at y = 1. These 3 s let the body land and settle, so that restY is a steady
    // height to measure the lift from.
    Steps(150);
    const float restY = body.centre().y;
    for (int i = 1; i <= 100; ++i) {
        // The target is worked out from i and not added up from the last position, so rounding
        // does not build up. Each step rises 0.03, that is 1.5 per second, and step 100 ends at
        // 3.5, which is 3 above the start.
        platform.MovePosition({0.0f, 0.5f + 0.03f * static_cast<float>(i), 20.0f});
        Steps(1);
    }
    EXPECT_NEAR(body.centre().y, restY + 3.0f, 0.1f);
    EXPECT_EQ(collisions.front(), "Lift");
}

}  // namespace
