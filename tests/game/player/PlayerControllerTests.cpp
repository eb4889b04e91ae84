/*
 * Puts the bird's controller, PlayerGeneralManager, through taps, velocity limits, level physics,
 * death and the match states. Taps enter through the input queue and take effect when a frame is
 * stepped, while game events act on the controller as they are sent. Results are read from the
 * soft body, the shared state, and the lists of sent events and sounds. Those lists keep growing,
 * so a test clears them before the part it wants to observe.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SoftBody.hpp"
#include "game/match/PlayerGeneralManager.hpp"
#include "tests/game/player/PlayerTestSupport.hpp"

using ::testing::Contains;

namespace PlayerTests {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// The three axes are compared separately within 0.001, and a failure on one prints the whole
// vector.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << actual;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << actual;
}

// The bird with its controller, resting in the menu after its first frame.
class PlayerController : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        LayCourse(6);
        BeginBuild();
        GameObject& object = GameObject::Create("Bird");
        object.SetTag("Player");
        body = &object.AddComponent<Engine::SoftBody>();
        controller = &object.AddComponent<PlayerGeneralManager>();
        controller->softBodyMesh = body;
        controller->startingPosition = {0.0f, 10.0f, 20.0f};
        controller->playerGeneralSettings = &settings;
        EndBuild();
        runtime.Step();
        // What the first frame sent or played is dropped, so counts in the tests start from zero.
        sent.clear();
        sounds.clear();
    }

    // Counts the event sent in answer to a tap, not the taps pushed, so an ignored tap adds
    // nothing.
    int TapsActedOn() const {
        int count = 0;
        for (const Sent& entry : sent) {
            count += entry.name == "Tap Pressed" ? 1 : 0;
        }
        return count;
    }

    void TapOverUI() {
        // The query answers true for any position and is not put back here, so later taps in the
        // same test count as over the UI too.
        Engine::Input::SetPointerOverUIQuery([](Engine::Vector2) { return true; });
        Engine::Input::PushTap({540.0f, 960.0f});
        runtime.Step();
    }

    Engine::SoftBody* body = nullptr;
    PlayerGeneralManager* controller = nullptr;
};

TEST_F(PlayerController, ATapOverTheUIHopsOnlyOnTheCharactersScreen) {
    const struct {
        const char* screen;
        const char* opened;
        int taps;
        const char* sound;
    } cases[] = {{"match", "Match Started", 0, nullptr},
                 {"characters", "Characters View Opened", 1, "play UI Character Tap"}};
    for (const auto& c : cases) {
        // Returning to the menu first keeps the match of the first case from carrying over into
        // the second.
        SendGameEvent(GameEvent::MenuViewOpened);
        Engine::UIEventBus::Send(c.opened);
        sent.clear();
        sounds.clear();
        // Input is open in both cases, so a tap without effect is due to the UI above it and not
        // to closed input.
        ASSERT_TRUE(state.inputAvailable) << c.screen;
        TapOverUI();
        EXPECT_EQ(TapsActedOn(), c.taps) << c.screen;
        if (c.sound != nullptr) {
            EXPECT_THAT(SoundTexts(), Contains(c.sound)) << c.screen;
            // One hop: the input waits for the menu pillar.
            EXPECT_FALSE(state.inputAvailable) << c.screen;
        }
    }
}

TEST_F(PlayerController, ATapInAMatchPushesUpAndForwardAndPlaysTheTapSound) {
    SendGameEvent(GameEvent::MatchStarted);
    sounds.clear();
    Engine::Input::PushTap();
    runtime.Step();
    EXPECT_EQ(TapsActedOn(), 1);
    EXPECT_THAT(SoundTexts(), Contains("play Game Tap"));
    // The tap's push shows in the velocity only after the physics has advanced, hence the extra
    // frames.
    runtime.StepFrames(2);
    const Vector3 velocity = body->core().velocity();
    EXPECT_GT(velocity.x, 0.0f);
    EXPECT_GT(velocity.y, 0.0f);
}

TEST_F(PlayerController, ASecondHopBeforeTheMenuPillarDoesNothing) {
    SendGameEvent(GameEvent::CharactersViewOpened);
    Engine::Input::PushTap();
    runtime.Step();
    ASSERT_EQ(TapsActedOn(), 1);
    // Each tap gets its own frame, so all five reach the controller; they are refused because the
    // first hop closed the input.
    for (int frame = 0; frame < 5; ++frame) {
        Engine::Input::PushTap();
        runtime.Step();
    }
    EXPECT_EQ(TapsActedOn(), 1);
}

TEST_F(PlayerController, VelocityIsClampedEveryFrameEvenWhileTheBodyIsDisabled) {
    SendGameEvent(GameEvent::MatchStarted);
    SendGameEvent(GameEvent::MatchPaused);
    // With the body's simulation off, a changed velocity below comes from the clamp and not from
    // gravity or contacts.
    ASSERT_FALSE(body->simulationEnabled());
    const struct {
        Vector3 set;
        Vector3 clamped;
    } cases[] = {{{100.0f, 100.0f, 7.0f}, {11.5f, 20.0f, 0.0f}},
                 {{-100.0f, -100.0f, -3.0f}, {-11.5f, -30.0f, 0.0f}},
                 {{4.0f, -2.0f, 0.0f}, {4.0f, -2.0f, 0.0f}}};
    // The limits are 11.5 either way along x but uneven along y, 20 up and 30 down, and z is
    // always brought to 0. The last case lies within them and must come through unchanged.
    for (const auto& c : cases) {
        // The velocity is set and read on each reference point, since clamping the core alone
        // would leave the others too fast.
        for (Engine::Rigidbody* point : body->referencePoints()) {
            point->SetVelocity(c.set);
        }
        runtime.Step();
        for (Engine::Rigidbody* point : body->referencePoints()) {
            ExpectNear(point->velocity(), c.clamped);
        }
    }
}

TEST_F(PlayerController, ALevelWithItsOwnPhysicsReplacesTheJumpUntilTheMenu) {
    LevelScriptable& level = levels[1];
    level.customPhysics = true;
    level.gravity = -46.0f;
    level.upForceModule = 21.0f;
    level.maxUpVelocityValue = 22.0f;
    level.maxDownVelocityValue = -34.0f;
    level.frontForceModule = 11.5f;
    level.maxFrontVelocityValue = 13.0f;
    LoadLevel();
    EXPECT_EQ(Engine::PhysicsWorld::gravity(), Vector3(0.0f, -46.0f, 0.0f));
    // The front limit serves both directions, so 13 becomes -13 here and 13 in the maximum. The
    // vertical limits come from two separate fields, -34 and 22.
    EXPECT_EQ(controller->minVelocityValue(), Vector3(-13.0f, -34.0f, 0.0f));
    EXPECT_EQ(controller->maxVelocityValue(), Vector3(13.0f, 22.0f, 0.0f));
    EXPECT_EQ(controller->currentUpForceModule(), 21.0f);
    EXPECT_EQ(controller->currentFrontForceModule(), 11.5f);
    EXPECT_THAT(SoundTexts(), Contains("playlist Game Ambient Music"));

    // Opening the menu must restore gravity, both limits and both forces; one left behind would
    // change the hop on the menu pillar.
    SendGameEvent(GameEvent::MenuViewOpened);
    EXPECT_EQ(Engine::PhysicsWorld::gravity(), Vector3(0.0f, -38.0f, 0.0f));
    EXPECT_EQ(controller->minVelocityValue(), Vector3(-11.5f, -30.0f, 0.0f));
    EXPECT_EQ(controller->maxVelocityValue(), Vector3(11.5f, 20.0f, 0.0f));
    EXPECT_EQ(controller->currentUpForceModule(), 19.0f);
    EXPECT_EQ(controller->currentFrontForceModule(), 10.5f);
    EXPECT_THAT(SoundTexts(), Contains("playlist Main Menu Music"));
}

TEST_F(PlayerController, ADeathPutsTheBirdBackAboveTheLastPillarReachedBeforeTheGameOverView) {
    SendGameEvent(GameEvent::MatchStarted);
    (*state.currentPillarOffsetCollection)[2] = 100.0f;
    state.pillarReached = 3;
    // Pillar 3: x 60 + the offset 100, height 6, width 8.
    Vector3 atGameOver;
    // The probe copies the position at the moment the view's event is sent. Reading it after the
    // call would show where the bird ended up but not that it was moved before the view opened.
    struct Probe {
        Engine::SoftBody* body;
        Vector3* seen;
        void Note() { *seen = body->core().position(); }
    } probe{body, &atGameOver};
    Engine::UIEventBus::AddListener<&Probe::Note>("Gameover View Opened", &probe);
    state.SetPreEventLaunchConditions(GameEvent::PlayerDeath);
    // The listener is held by the address of a local object, so it has to be removed before that
    // object goes out of scope.
    Engine::UIEventBus::RemoveListener<&Probe::Note>("Gameover View Opened", &probe);
    ExpectNear(atGameOver, {160.0f, 6.0f + 10.0f + 4.0f, 20.0f});
    EXPECT_FALSE(body->simulationEnabled());
    EXPECT_FALSE(state.inputAvailable);
    EXPECT_THAT(SoundTexts(), Contains("play Game Bird Death"));
}

TEST_F(PlayerController, TheMatchStatesSetInputAliveAndTheBody) {
    const struct {
        GameEvent event;
        bool input;
        bool alive;
        bool simulation;
    } steps[] = {{GameEvent::MatchStarted, true, true, true},
                 {GameEvent::MatchPaused, false, true, false},
                 {GameEvent::MatchResumed, true, true, true},
                 {GameEvent::PlayerResurrectSuccess, true, true, true},
                 {GameEvent::MatchCompleted, false, false, true},
                 {GameEvent::MatchExit, false, false, true}};
    // The steps run in order on one controller, each starting from what the last one left: the
    // resume has to reopen the input and restart the body that the pause had stopped. Completing
    // the match closes the input and ends the alive state, yet the body goes on simulating.
    for (const auto& step : steps) {
        SendGameEvent(step.event);
        const char* name = GameplaySceneManager::EventCollection.at(step.event).c_str();
        EXPECT_EQ(state.inputAvailable, step.input) << name;
        EXPECT_EQ(state.isPlayerAlive, step.alive) << name;
        EXPECT_EQ(body->simulationEnabled(), step.simulation) << name;
    }
    // Completed and exited: back on the menu pillar.
    ExpectNear(body->core().position(), {0.0f, 10.0f, 20.0f});
}

}  // namespace
}  // namespace PlayerTests
