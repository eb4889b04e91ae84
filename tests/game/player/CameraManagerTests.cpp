/*
 * Drives CameraManager by moving a bird's transform by hand and reading where the ghost, its
 * follow target, and the camera end up. Game events and bus messages start, pause or end a match,
 * and runtime.Step advances it frame by frame; results come from the transforms, the follow tween
 * or the list of sent events. The fixture serves three groups: following the bird, the timed check
 * that ends a run once the bird is out of view, and the limit on the ghost's x that landings
 * raise. Timed tests measure from matchStartedAt, which StartMatch sets.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/player/CameraManager.hpp"
#include "game/save/UserSettings.hpp"
#include "tests/game/player/PlayerTestSupport.hpp"

using ::testing::ElementsAre;

namespace PlayerTests {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// The camera rig around a bird that is only a transform (tagged "Player"), moved by hand.
class CameraFixture : public PlayerFixture {
protected:
    // The manager's references are all assigned before EndBuild, so they are in place when the
    // first frame runs. Camera and ghost both start on the menu pose.
    void SetUp() override {
        PlayerFixture::SetUp();
        BeginBuild();
        bird = &GameObject::Create("Bird");
        bird->SetTag("Player");
        bird->transform().SetPosition({0.0f, 10.0f, 20.0f});
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition(camera.menuPosition);
        view = &cameraObject.AddComponent<Engine::Camera>();
        ghost = &GameObject::Create("Camera Target");
        ghost->transform().SetPosition(camera.menuPosition);
        GameObject& characterPose = GameObject::Create("Camera Target Character Selection");
        characterPose.transform().SetPosition({0.0f, 11.5f, 6.0f});
        manager = &GameObject::Create("Camera Manager").AddComponent<CameraManager>();
        manager->cameraComponent = view;
        manager->cameraTransform = &cameraObject.transform();
        manager->cameraTargetTransform = &ghost->transform();
        manager->cameraTargetCharacterSelectionTransform = &characterPose.transform();
        manager->cameraSettings = &camera;
        EndBuild();
        runtime.Step();
    }

    // The alive flag is set by hand because this bird has no controller to do it. Clearing the
    // list last leaves only what is sent after the start, so a later "Player Death" belongs to
    // this match.
    void StartMatch() {
        SendGameEvent(GameEvent::LevelLoad);
        state.isPlayerAlive = true;
        SendGameEvent(GameEvent::MatchStarted);
        matchStartedAt = Engine::Time::timeAsDouble();
        sent.clear();
    }

    void MoveBird(Vector3 position) { bird->transform().SetPosition(position); }
    Vector3 Ghost() const { return ghost->transform().position(); }
    Vector3 CameraPosition() const { return view->transform().position(); }

    // Seconds from the match start to the first "Player Death" within the time given, if any.
    std::optional<double> SecondsUntilDeath(double within) {
        // The list is not cleared here, so a death already in it would be reported after the first
        // step; callers clear it beforehand. The time is read at the end of a frame and is
        // therefore exact only to one frame.
        while (Engine::Time::timeAsDouble() - matchStartedAt < within) {
            runtime.Step();
            for (const Sent& entry : sent) {
                if (entry.name == "Player Death") {
                    return Engine::Time::timeAsDouble() - matchStartedAt;
                }
            }
        }
        return std::nullopt;
    }

    GameObject* bird = nullptr;
    GameObject* ghost = nullptr;
    Engine::Camera* view = nullptr;
    CameraManager* manager = nullptr;
    double matchStartedAt = 0.0;
    // Past the right margin wherever the camera glides: the ghost never goes beyond x = 44.
    static constexpr Vector3 farRight{500.0f, 10.0f, 20.0f};
};

class CameraFollow : public CameraFixture {};
class CameraViewCheck : public CameraFixture {};
class CameraReachableLimit : public CameraFixture {};

TEST_F(CameraFollow, TheGhostStaysWithinTheStartingLimitOnTheFirstMatchFrame) {
    const struct {
        float birdX;
        // The ghost keeps 8 ahead of the bird until the limit of 44 holds it: 30 gives 38, 36
        // gives 44, and 100 would give 108 but stays at 44.
        float ghostX;
    } cases[] = {{0.0f, 8.0f}, {30.0f, 38.0f}, {36.0f, 44.0f}, {100.0f, 44.0f}};
    for (const auto& c : cases) {
        MoveBird({c.birdX, 10.0f, 20.0f});
        StartMatch();
        runtime.Step();
        EXPECT_FLOAT_EQ(Ghost().x, c.ghostX) << "bird at " << c.birdX;
        EXPECT_FLOAT_EQ(Ghost().y, 13.0f);
        EXPECT_LE(Ghost().x, CameraManager::startingReachableX);
    }
}

TEST_F(CameraFollow, TheMatchStartsWithAJumpToTheStartPoseThenGlidesToTheGhost) {
    StartMatch();
    // No frame has run since the start, so the jump comes from the event itself. Forty frames,
    // about two thirds of a second, then let the glide finish.
    EXPECT_EQ(CameraPosition(), camera.startMatchPosition);
    runtime.StepFrames(40);
    EXPECT_EQ(CameraPosition(), Ghost());
}

TEST_F(CameraFollow, AStillBirdNeverRestartsTheGlide) {
    StartMatch();
    runtime.StepFrames(40);
    // The glide has to be over before the loop, or a tween still running would be mistaken for a
    // restarted one.
    ASSERT_TRUE(manager->cameraFollowTween().IsComplete());
    const Vector3 settled = CameraPosition();
    for (int frame = 0; frame < 120; ++frame) {
        runtime.Step();
        // Checked on each frame because a glide restarted towards the same point would end where
        // it began, and the position alone would not reveal it.
        ASSERT_TRUE(manager->cameraFollowTween().IsComplete()) << "frame " << frame;
    }
    EXPECT_TRUE(CameraPosition().Equals(settled));

    // A move of one unit must start a new glide, which shows that the stillness above was not a
    // follow that had stopped working.
    MoveBird({1.0f, 10.0f, 20.0f});
    runtime.Step();
    EXPECT_TRUE(manager->cameraFollowTween().IsPlaying());
}

TEST_F(CameraFollow, LeavingAMatchPutsTheGhostBackOnTheMenuPose) {
    StartMatch();
    MoveBird({30.0f, 40.0f, 20.0f});
    runtime.StepFrames(3);
    SendGameEvent(GameEvent::MatchExit);
    runtime.StepFrames(3);
    EXPECT_EQ(Ghost(), camera.menuPosition);
    // The position is the menu's, while the rotation is the one set for the start of a match.
    EXPECT_EQ(ghost->transform().rotation(), Engine::Quaternion::Euler(camera.startMatchRotation));
}

TEST_F(CameraFollow, TheSkyIsTheCurrentWorldsFromTheFirstFrame) {
    // No match is started: the single frame run by SetUp is enough.
    EXPECT_EQ(Engine::RenderSettings::skybox(), &sky);
}

TEST_F(CameraViewCheck, TheFirstCheckComesHalfASecondAfterTheStart) {
    StartMatch();
    MoveBird(farRight);
    // The bird is out of view before time advances, so the delay measured below is that of the
    // check alone.
    ASSERT_TRUE(manager->IsPlayerOnDeathMargins());
    const std::optional<double> death = SecondsUntilDeath(2.0);
    ASSERT_TRUE(death.has_value());
    // The death may not come before half a second and may be at most one frame late. The 1e-6
    // absorbs rounding in the summed frame times.
    EXPECT_GE(*death, 0.5 - 1e-6);
    EXPECT_LT(*death, 0.5 + 1.0 / 60.0 + 1e-6);
    EXPECT_THAT(SentNames(), ElementsAre("Player Death", "Gameover View Opened"));
}

TEST_F(CameraViewCheck, LaterChecksComeEveryTenthOfASecond) {
    StartMatch();
    // Thirty-three frames are 0.55 seconds, after the first check at 0.5 and before the next at
    // 0.6, so 0.6 is the earliest moment the bird can be caught.
    runtime.StepFrames(33);
    ASSERT_TRUE(sent.empty());
    MoveBird(farRight);
    const std::optional<double> death = SecondsUntilDeath(2.0);
    ASSERT_TRUE(death.has_value());
    EXPECT_GE(*death, 0.6 - 1e-6);
    EXPECT_LT(*death, 0.6 + 1.0 / 60.0 + 1e-6);
}

TEST_F(CameraViewCheck, EachMarginEndsTheRunButTheLeftDoesNot) {
    const struct {
        const char* name;
        Vector3 viewport;
        bool dies;
    } cases[] = {{"inside", {0.5f, 0.5f, 0}, false},
                 {"past the right", {1.05f, 0.5f, 0}, true},
                 {"past the top", {0.5f, 1.3f, 0}, true},
                 {"past the bottom", {0.5f, -0.1f, 0}, true},
                 {"past the left", {-0.5f, 0.5f, 0}, false}};
    StartMatch();
    for (const auto& c : cases) {
        Vector3 viewport = c.viewport;
        // Viewport x and y run from 0 to 1 across the view, and z is the depth from the camera.
        // This depth is the distance to z 20, where the bird flies. No frame runs inside the loop,
        // so the camera stays put between cases.
        viewport.z = 20.0f - view->transform().position().z;
        MoveBird(view->ViewportToWorldPoint(viewport));
        EXPECT_EQ(manager->IsPlayerOnDeathMargins(), c.dies) << c.name;
    }
}

TEST_F(CameraViewCheck, ABirdOutOfViewDoesNotDieWhileDead) {
    StartMatch();
    // This must follow StartMatch, which sets the flag to true. Two seconds leave room for many
    // checks.
    state.isPlayerAlive = false;
    MoveBird(farRight);
    EXPECT_FALSE(SecondsUntilDeath(2.0).has_value());
}

TEST_F(CameraViewCheck, APauseStopsTheCheckAndAResumeGivesTheGraceAgain) {
    StartMatch();
    // Six frames are 0.1 seconds, still inside the opening half second, so the pause arrives
    // before a check has run.
    runtime.StepFrames(6);
    SendGameEvent(GameEvent::MatchPaused);
    sent.clear();
    MoveBird(farRight);
    // A full second is longer than the half-second delay, so a check still running would have
    // ended the run by now.
    runtime.StepFrames(60);
    ASSERT_TRUE(sent.empty()) << sent.front().name;
    SendGameEvent(GameEvent::MatchResumed);
    // The clock is reset so that the delay counts from the resume and not from the start of the
    // match.
    matchStartedAt = Engine::Time::timeAsDouble();
    sent.clear();
    const std::optional<double> death = SecondsUntilDeath(2.0);
    ASSERT_TRUE(death.has_value());
    EXPECT_GE(*death, 0.5 - 1e-6);
    EXPECT_LT(*death, 0.5 + 1.0 / 60.0 + 1e-6);
}

TEST_F(CameraReachableLimit, ALandingRaisesTheLimitToTheFarEdgeOfTheNextPillarAndItsMove) {
    // Two kinds of effect for the next pillar: a move of 5 along x must add to the limit, a
    // rotation must not.
    ActiveObjectEffectScriptable movesRight;
    movesRight.objectTweenData.moveEffect = true;
    movesRight.objectTweenData.moveTweenData.value = {5.0f, 0.0f, 0.0f};
    ActiveObjectEffectScriptable turns;
    turns.objectTweenData.rotationEffect = true;
    turns.objectTweenData.rotationTweenData.value = {0.0f, 0.0f, 90.0f};
    const struct {
        const char* name;
        const char* landing;
        ActiveObjectEffectScriptable* nextEffect;
        float limit;
    } cases[] = {
        {"normal, still", "Pillar Reached", nullptr, 68.0f},
        {"perfect, still", "Perfect Landing", nullptr, 68.0f},
        {"normal, turning", "Pillar Reached", &turns, 68.0f},
        {"normal, moving", "Pillar Reached", &movesRight, 73.0f},
        {"perfect, moving", "Perfect Landing", &movesRight, 73.0f},
    };
    for (const auto& c : cases) {
        state.SetPreLoadLevelVariables();
        LayCourse(4);
        (*state.currentPillarCollection)[2].onMatchStartedEffect = c.nextEffect;
        StartMatch();
        // With the bird this far right the ghost is always held at the limit, so its x reads the
        // limit directly.
        MoveBird({1000.0f, 10.0f, 20.0f});
        // The bird has landed on pillar 1 (x 20): the next one is at 40, 8 wide.
        state.pillarReached = 1;
        // The next pillar's far edge is 40 + 4 = 44 and the limit lies 24 beyond it, at 68; the
        // move of 5 makes that 73. For the pillar after, at x 60, the same sum gives 64 + 24 = 88.
        Engine::UIEventBus::Send(c.landing);
        runtime.Step();
        EXPECT_FLOAT_EQ(Ghost().x, c.limit) << c.name;
        // The margin given for the moving pillar is taken back at the next landing: the limit
        // never runs ahead of the pillar after.
        state.pillarReached = 2;
        Engine::UIEventBus::Send(c.landing);
        runtime.Step();
        EXPECT_FLOAT_EQ(Ghost().x, 88.0f) << c.name;
    }
}

TEST_F(CameraReachableLimit, APerfectLandingShakesTheCameraUnlessMotionIsReduced) {
    // The same non-zero shake is set for both cases, so a still camera can only be due to the
    // reduced-motion setting.
    camera.shakeDuration = 0.35f;
    camera.shakeStrength = 1.2f;
    camera.shakeVibration = 14;
    camera.shakeRandomness = 90.0f;
    // Reduced first: a shake left running would move the camera in the next case.
    for (const bool reduced : {true, false}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        UserSettings::Current().reducedMotion = reduced;
        state.SetPreLoadLevelVariables();
        LayCourse(4);
        StartMatch();
        state.pillarReached = 1;
        const Engine::Vector3 before = view->transform().localEulerAngles();
        SendGameEvent(GameEvent::PerfectLanding);
        float turned = 0.0f;
        // The largest turn over ten frames is kept, since a shake can pass through its starting
        // angle on a single frame.
        for (int frame = 0; frame < 10; ++frame) {
            runtime.Step();
            const Engine::Vector3 now = view->transform().localEulerAngles();
            for (const float change : {now.x - before.x, now.y - before.y, now.z - before.z}) {
                // Angles wrap at 360, so going from 1 to 359 reads as 358 although the camera
                // turned by 2. Taking the smaller of 358 and 360 - 358 gives the true turn.
                const float wrapped = std::fmod(std::fabs(change), 360.0f);
                turned = std::max(turned, std::min(wrapped, 360.0f - wrapped));
            }
        }
        if (reduced) {
            EXPECT_FLOAT_EQ(turned, 0.0f);
        } else {
            EXPECT_GT(turned, 0.01f);
        }
    }
}

TEST_F(CameraReachableLimit, TheLastPillarRaisesNothing) {
    LayCourse(3);
    StartMatch();
    MoveBird({1000.0f, 10.0f, 20.0f});
    // Pillar 2 is the last of three, counted from 0. With no next pillar to take an edge from, the
    // limit keeps its starting value.
    state.pillarReached = 2;
    SendGameEvent(GameEvent::NormalLanding);
    runtime.Step();
    EXPECT_FLOAT_EQ(Ghost().x, CameraManager::startingReachableX);
}

}  // namespace
}  // namespace PlayerTests
