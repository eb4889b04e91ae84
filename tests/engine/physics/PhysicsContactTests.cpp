/*
 * Checks when contacts with static boxes are reported, to which objects and with what data. A test
 * sets up its scene in the inherited runtime, attaches recorders before stepping, runs a counted
 * number of fixed steps and then reads what was recorded. The ground and its recorder come with
 * the fixture, so both sides of a contact can be compared. The parameterised suite repeats one
 * scene with a different part switched off in each case, and the last test changes the world from
 * inside a callback.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.hpp"

using namespace Engine;
using PhysicsTestSupport::ContactRecorder;
using PhysicsTestSupport::PhysicsTest;

namespace {

class PhysicsContacts : public PhysicsTest {
protected:
    // The box is 1 high around y = -0.5, so its top lies at y = 0 and a ball of radius 0.5 rests
    // with its centre at 0.5. Objects can be created here because the base class, which holds the
    // runtime, is constructed first; groundLog needs ground declared before it.
    GameObject& ground = StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    ContactRecorder& groundLog = ground.AddComponent<ContactRecorder>();
};

TEST_F(PhysicsContacts, ABallLandingOnABoxStartsOneCollisionWithAnUpwardNormal) {
    GameObject& ball = Ball("Ball", {0.0f, 3.0f, 0.0f});
    auto& log = ball.AddComponent<ContactRecorder>();
    // The ball has 2.5 to fall before it touches, which takes about 0.71 s at 9.81, or 36 steps;
    // 30 steps are 0.6 s.
    Steps(30);
    EXPECT_EQ(log.entries.size(), 0u) << "still falling";
    Steps(120);  // lands, maybe bounces a little, then rests on the box
    ASSERT_EQ(log.entries.size(), 1u);
    const ContactRecorder::Entry& hit = log.entries[0];
    EXPECT_FALSE(hit.trigger);
    EXPECT_EQ(hit.other, "Ground");
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f) << "pointing from the box towards the ball";
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_EQ(hit.contacts[0].thisCollider, ball.GetComponent<Collider>());
    // The box's velocity minus the falling ball's, as the step of the impact began (part of the
    // speed is already taken by the sweep that stopped the ball at the surface).
    EXPECT_GT(hit.relativeVelocity.y, 3.0f);
    EXPECT_NEAR(hit.relativeVelocity.x, 0.0f, 1e-4f);

    ASSERT_EQ(groundLog.entries.size(), 1u) << "the other side hears it too";
    EXPECT_EQ(groundLog.entries[0].other, "Ball");
    // Each side gets the normal that points towards itself, so the same contact reads +1 for the
    // ball and -1 for the ground.
    EXPECT_NEAR(groundLog.entries[0].contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsContacts, ATriggerReportsEntryOnceAndStopsNothing) {
    GameObject& zone = StaticBox("Zone", {0.0f, 5.0f, 0.0f}, {4.0f, 2.0f, 4.0f}, true);
    auto& zoneLog = zone.AddComponent<ContactRecorder>();
    GameObject& ball = Ball("Ball", {0.0f, 8.0f, 0.0f});
    auto& log = ball.AddComponent<ContactRecorder>();
    // The zone spans y = 4 to 6, so the ball overlaps it while its centre passes from 6.5 to 3.5.
    // It reaches the ground after about 62 steps, which adds a collision to its log; hence only
    // triggers are counted, and the zone, met first, is entries[0].
    Steps(70);  // through the zone, which it crosses in several steps, down to the ground
    EXPECT_LT(ball.transform().position().y, 3.0f);
    ASSERT_EQ(log.Count(true), 1);
    EXPECT_EQ(log.entries[0].other, "Zone");
    ASSERT_EQ(zoneLog.Count(true), 1);
    EXPECT_EQ(zoneLog.entries[0].other, "Ball");
    EXPECT_EQ(zoneLog.Count(false), 0);
}

struct Exclusion {
    const char* name;
    void (*apply)(GameObject& ball, GameObject& ground);
    // False where the ball does not end up below the ground: it is inactive, or it still collides
    // and only the recorders are off.
    bool fallsThrough = true;
};

class PhysicsExclusions : public PhysicsContacts, public ::testing::WithParamInterface<Exclusion> {};

TEST_P(PhysicsExclusions, TakePartInNothing) {
    GameObject& ball = Ball("Ball", {0.0f, 2.0f, 0.0f});
    auto& log = ball.AddComponent<ContactRecorder>();
    GetParam().apply(ball, ground);
    // With nothing excluded the ball would land after about 28 steps, having 1.5 to fall. In 50
    // steps it falls nearly 5, from 2 to about -3, well past the box's underside at -1.
    Steps(50);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(groundLog.entries.empty());
    if (GetParam().fallsThrough) {
        EXPECT_LT(ball.transform().position().y, -1.0f) << "fell through";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsExclusions,
    ::testing::Values(
        Exclusion{
            "DisabledGroundCollider",
            [](GameObject&, GameObject& ground) { ground.GetComponent<Collider>()->SetEnabled(false); }},
        Exclusion{"InactiveGround", [](GameObject&, GameObject& ground) { ground.SetActive(false); }},
        Exclusion{"DisabledBallCollider",
                  [](GameObject& ball, GameObject&) { ball.GetComponent<Collider>()->SetEnabled(false); }},
        Exclusion{"InactiveBall", [](GameObject& ball, GameObject&) { ball.SetActive(false); }, false},
        Exclusion{"DisabledListener",
                  [](GameObject& ball, GameObject& ground) {
                      ball.GetComponent<ContactRecorder>()->SetEnabled(false);
                      ground.GetComponent<ContactRecorder>()->SetEnabled(false);
                  },
                  false},
        Exclusion{"NoCollisionDetection",
                  [](GameObject& ball, GameObject&) {
                      ball.GetComponent<Rigidbody>()->SetDetectCollisions(false);
                  }}),
    [](const ::testing::TestParamInfo<Exclusion>& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsContacts, AReenabledColliderStartsItsContactAgain) {
    GameObject& ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    auto& log = ball.AddComponent<ContactRecorder>();
    Steps(5);
    ASSERT_EQ(log.entries.size(), 1u);
    // No step runs between these two calls, yet the pair counts as new afterwards and is reported
    // a second time.
    ground.GetComponent<Collider>()->SetEnabled(false);
    ground.GetComponent<Collider>()->SetEnabled(true);
    Steps(5);
    EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(PhysicsContacts, ChildCollidersBelongToTheBodyAboveAndBothObjectsHearThem) {
    GameObject& cart = GameObject::Create("Cart");
    cart.transform().SetPosition({0.0f, 3.0f, 0.0f});
    Rigidbody& body = cart.AddComponent<Rigidbody>();
    auto& cartLog = cart.AddComponent<ContactRecorder>();
    GameObject& wheel = GameObject::Create("Wheel", &cart.transform());
    wheel.transform().SetLocalPosition({1.0f, -1.0f, 0.0f});
    auto& wheelCollider = wheel.AddComponent<SphereCollider>();
    auto& wheelLog = wheel.AddComponent<ContactRecorder>();
    GameObject& other = GameObject::Create("OtherWheel", &cart.transform());
    other.transform().SetLocalPosition({-1.0f, -1.0f, 0.0f});
    other.AddComponent<SphereCollider>();

    EXPECT_EQ(wheelCollider.attachedRigidbody(), &body);
    // The wheels start at y = 2 and come to rest at 0.5, their radius; the cart sits 1 above them
    // and so ends at 1.5.
    Steps(100);
    EXPECT_EQ(wheelLog.entries.size(), 1u) << "its own contact only";
    EXPECT_EQ(cartLog.entries.size(), 2u) << "the body's object hears both wheels";
    EXPECT_NEAR(wheel.transform().position().y, 0.5f, 0.03f) << "the wheels carry the cart";
    EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.03f);
}

// Destroys the other side's object or disables its collider, from inside the callback.
class Vandal : public Component, public PhysicsCallbacks {
public:
    bool destroy = true;
    int calls = 0;
    void OnCollisionEnter(const Collision& collision) override {
        ++calls;
        if (destroy) {
            DestroyImmediate(*collision.gameObject);
        } else {
            collision.collider->SetEnabled(false);
        }
    }
};

TEST_F(PhysicsContacts, CallbacksMayDestroyOrDisableWhatTheyTouch) {
    auto& vandal = ground.AddComponent<Vandal>();
    // The balls stand at x = -2, 0 and 2, too far apart to touch each other, and only 0.1 above
    // the ground, so they land after about 7 steps.
    for (int i = 0; i < 3; ++i) {
        GameObject& ball =
            Ball("Ball" + std::to_string(i), {static_cast<float>(i) * 2.0f - 2.0f, 0.6f, 0.0f});
        ball.AddComponent<ContactRecorder>();
    }
    Steps(15);
    EXPECT_EQ(vandal.calls, 3);
    EXPECT_EQ(GameObject::Find("Ball0"), nullptr);
    EXPECT_LE(groundLog.entries.size(), 3u);

    vandal.destroy = false;
    GameObject& last = Ball("Last", {0.0f, 0.6f, 0.0f});
    Steps(30);
    EXPECT_EQ(vandal.calls, 4);
    EXPECT_FALSE(last.GetComponent<Collider>()->enabled());
    EXPECT_LT(last.transform().position().y, 0.0f) << "its collider is out of the world";
}

}  // namespace
