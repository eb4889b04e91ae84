/*
 * Checks the controller that compares the saved counters with the challenge thresholds and
 * announces those that are met. A test writes counters into the live progress, steps a known
 * number of frames, then reads the completion log, the saved flags and the set of challenges still
 * open. That set starts with seven entries and leaves out those saved as completed. Frame numbers
 * matter as much as results, because passes and the rest after a completion are measured in
 * frames. The later tests restart the session, switch the account and destroy the controller to
 * show what becomes of the running checks.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/routines/Timing.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/screens/ChallengeStatusController.hpp"
#include "tests/game/screens/ChallengeFixture.hpp"
#include "tests/support/DefaultProgress.hpp"
#include "tests/support/LiveGameState.hpp"

namespace {

using ChallengeFixture::ChallengeWorld;
using ChallengeFixture::CompletionLog;

// Headless frames are 1/60 s: a pass every 30 frames, 120 frames of rest after a completion.
constexpr int PassFrames = 30;
constexpr int CompletionFrames = 120;

// The world comes first because the log is built on its state, and both exist before the
// controller is created. No frame is run here, so each test can still change thresholds or saved
// flags before the controller's first one.
class ChallengeStatus : public ::testing::Test {
protected:
    ChallengeWorld world;
    CompletionLog log{world.state};
    Engine::LogCapture capture;
    ChallengeStatusController& controller =
        Engine::GameObject::Create("Challenge Status").AddComponent<ChallengeStatusController>();

    // The frame the next Step runs.
    static std::int64_t NextFrame() { return Engine::Time::frameCount() + 1; }
};

// The setter hides which field of the progress a challenge depends on, so one test body can serve
// counters and the expert flag alike.
struct ValueCase {
    const char* name;
    ChallengeType challenge;
    int threshold;
    std::function<void(SensibleDataGeneral&, int)> set;
};

class ChallengeValue : public ChallengeStatus, public ::testing::WithParamInterface<ValueCase> {};

// Each challenge reads its own counter of the saved progress: one short of the threshold leaves it
// open, the threshold completes it within a pass, with the game state naming it only while the
// completion is announced.
TEST_P(ChallengeValue, ReadsItsCounterAndCompletesAtTheThreshold) {
    const ValueCase& tested = GetParam();
    world.Challenge(tested.challenge).valueToReach = tested.threshold;
    EXPECT_EQ(ChallengeStatusController::CurrentValue(tested.challenge), 0);
    // One below the threshold for three full passes, 90 frames, which rules out both an off-by-one
    // comparison and a pass that simply had not come round yet.
    tested.set(world.General(), tested.threshold - 1);
    world.runtime.StepFrames(3 * PassFrames);
    EXPECT_TRUE(log.completions.empty());
    EXPECT_FALSE(world.Completed(tested.challenge));

    tested.set(world.General(), tested.threshold);
    EXPECT_EQ(ChallengeStatusController::CurrentValue(tested.challenge), tested.threshold);
    // Taken before stepping, so it is the first frame that can see the counter met. With a pass
    // every 30 frames the completion must fall between this frame and the 29th after it.
    const std::int64_t met = NextFrame();
    world.runtime.StepFrames(PassFrames);
    ASSERT_EQ(log.completions.size(), 1u);
    EXPECT_EQ(log.completions[0].challenge, tested.challenge);
    EXPECT_LT(log.completions[0].frame, met + PassFrames);
    EXPECT_TRUE(world.Completed(tested.challenge));
    EXPECT_EQ(world.state.latestChallengeCompleted, ChallengeType::None);
    EXPECT_FALSE(controller.challengeToCheckCollection.contains(tested.challenge));
    // Of the seven open challenges just the tested one has gone; the other counters are still 0
    // and have met nothing.
    EXPECT_EQ(controller.challengeToCheckCollection.size(), 6u);
    // A completed challenge never comes back.
    world.runtime.StepFrames(CompletionFrames + 3 * PassFrames);
    EXPECT_EQ(log.completions.size(), 1u);
}

// Nearly every case has a threshold of its own, and the setter touches a single field, so reading
// another challenge's counter would give 0 and fail. Expert is a flag rather than a count: with
// threshold 1 the setter first gets 0, which stores false, then 1, which stores true and must read
// back as the value 1.
INSTANTIATE_TEST_SUITE_P(
    EveryChallenge, ChallengeValue,
    ::testing::Values(
        ValueCase{"GoldenCoins", ChallengeType::CollectAllTheGoldenCoinsInTheGame, 30,
                  [](SensibleDataGeneral& general, int value) { general.totalLevelCoinsCollected = value; }},
        ValueCase{"EndlessScore", ChallengeType::ScoreXValueOrMoreInEndlessMode, 50,
                  [](SensibleDataGeneral& general, int value) { general.bestEndlessScore = value; }},
        ValueCase{"Pillars", ChallengeType::BounceOnXValuePillars, 500,
                  [](SensibleDataGeneral& general, int value) { general.pillarsReached = value; }},
        ValueCase{"Revives", ChallengeType::ReviveLostBirdXValueTimes, 10,
                  [](SensibleDataGeneral& general, int value) { general.revivesUsed = value; }},
        ValueCase{"Expert", ChallengeType::ReachExpertLevels, 1,
                  [](SensibleDataGeneral& general, int value) { general.expertLevelsReached = value > 0; }},
        ValueCase{"PerfectLandings", ChallengeType::ExecuteXValuePerfectLandings, 200,
                  [](SensibleDataGeneral& general, int value) { general.perfectLandingsDone = value; }},
        ValueCase{"Levels", ChallengeType::PlayXLevels, 40,
                  [](SensibleDataGeneral& general, int value) { general.matchesCompleted = value; }}),
    [](const auto& tested) { return std::string(tested.param.name); });

// An untouched counter of 0 already satisfies a threshold of 0. The completion is expected in the
// very first frame, which also shows that the first pass does not wait out the 30-frame interval.
TEST_F(ChallengeStatus, AThresholdOfZeroCompletesOnTheFirstPass) {
    world.Challenge(ChallengeType::ReviveLostBirdXValueTimes).valueToReach = 0;
    const std::int64_t first = NextFrame();
    world.runtime.Step();
    ASSERT_EQ(log.completions.size(), 1u);
    EXPECT_EQ(log.completions[0].frame, first);
    EXPECT_EQ(log.completions[0].challenge, ChallengeType::ReviveLostBirdXValueTimes);
    EXPECT_TRUE(world.Completed(ChallengeType::ReviveLostBirdXValueTimes));
}

// One completion a pass, then 2 s of rest: challenges met together come one after the other, in
// type order, each 2 s after the one before.
TEST_F(ChallengeStatus, ChallengesMetTogetherCompleteTwoSecondsApart) {
    // Lets the opening pass go by with nothing met, so that all three counters are in place before
    // the next one. The window that follows is 30 + 3 * 120 = 390 frames, enough for one pass and
    // two rests, with a further rest in which a fourth completion would show up.
    world.runtime.StepFrames(5);
    world.General().pillarsReached = 10;
    world.General().bestEndlessScore = 10;
    world.General().matchesCompleted = 10;
    world.runtime.StepFrames(PassFrames + 3 * CompletionFrames);
    ASSERT_EQ(log.completions.size(), 3u);
    EXPECT_EQ(log.completions[0].challenge, ChallengeType::ScoreXValueOrMoreInEndlessMode);
    EXPECT_EQ(log.completions[1].challenge, ChallengeType::BounceOnXValuePillars);
    EXPECT_EQ(log.completions[2].challenge, ChallengeType::PlayXLevels);
    for (std::size_t next = 1; next < log.completions.size(); ++next) {
        const std::int64_t gap = log.completions[next].frame - log.completions[next - 1].frame;
        // One frame of tolerance on either side of the 120.
        EXPECT_GE(gap, CompletionFrames - 1);
        EXPECT_LE(gap, CompletionFrames + 1);
    }
}

// The flag is saved before the first frame, when the open set has not been built yet. A count of
// 99 is well past the threshold, so the flag alone keeps the challenge from being announced.
TEST_F(ChallengeStatus, ChallengesSavedAsCompletedAreNotWatched) {
    world.progress.UpdateChallengeStatus(ChallengeType::PlayXLevels, true);
    world.General().matchesCompleted = 99;
    world.runtime.StepFrames(3 * PassFrames);
    EXPECT_TRUE(log.completions.empty());
    EXPECT_FALSE(controller.challengeToCheckCollection.contains(ChallengeType::PlayXLevels));
    EXPECT_EQ(controller.challengeToCheckCollection.size(), 6u);
}

// A second start while a session runs restarts it from the saved progress: one routine still (no
// two completions in one pass), no challenge counted twice, and the flags saved since are read.
TEST_F(ChallengeStatus, StartingASessionTwiceRestartsItCleanly) {
    // The revive challenge completes first, which leaves the routine in its rest when the session
    // is started again. Saving the level challenge as completed behind the controller's back then
    // tells a fresh read of the flags from a reused set: 7 less these two gives 5.
    world.runtime.StepFrames(5);
    world.General().revivesUsed = 10;
    world.runtime.StepFrames(PassFrames);
    ASSERT_EQ(log.completions.size(), 1u);
    world.progress.UpdateChallengeStatus(ChallengeType::PlayXLevels, true);

    controller.InitializeSession();
    EXPECT_TRUE(capture.ContainsPart(Engine::LogLevel::Warning, "a session is already running"));
    EXPECT_EQ(controller.challengeToCheckCollection.size(), 5u);
    EXPECT_FALSE(controller.challengeToCheckCollection.contains(ChallengeType::ReviveLostBirdXValueTimes));
    EXPECT_FALSE(controller.challengeToCheckCollection.contains(ChallengeType::PlayXLevels));
    controller.InitializeSession();

    world.General().pillarsReached = 10;
    world.General().perfectLandingsDone = 10;
    world.General().matchesCompleted = 10;
    // Two leftover routines would complete pillars and landings close together, so the gap of at
    // least 119 frames shows that one routine remains after two restarts. The level counter is met
    // as well, but its saved flag keeps the total at three, counting the revive from before.
    world.runtime.StepFrames(PassFrames + 3 * CompletionFrames);
    ASSERT_EQ(log.completions.size(), 3u);
    EXPECT_EQ(log.completions[1].challenge, ChallengeType::BounceOnXValuePillars);
    EXPECT_EQ(log.completions[2].challenge, ChallengeType::ExecuteXValuePerfectLandings);
    EXPECT_GE(log.completions[2].frame - log.completions[1].frame, CompletionFrames - 1);
}

// The account events stop the checks and start them again on the progress then live.
TEST_F(ChallengeStatus, AnAccountSwitchRebuildsTheOpenSetFromTheNewProgress) {
    world.runtime.StepFrames(5);
    SendGameEvent(GameEvent::SwitchAccountStarted);
    // The set is emptied while the event is handled, not on the next frame. The endless score met
    // just afterwards then goes unannounced for three passes.
    EXPECT_TRUE(controller.challengeToCheckCollection.empty());
    world.General().bestEndlessScore = 10;
    world.runtime.StepFrames(3 * PassFrames);
    EXPECT_TRUE(log.completions.empty()) << "no checks between the two events";

    // The incoming progress differs from the old one in both directions: its endless score
    // challenge is already completed and its revives are already met. A controller still holding
    // on to the old progress would announce the score instead.
    auto other = TestSupport::DefaultProgress();
    (*other->challengeCollection)[ChallengeType::ScoreXValueOrMoreInEndlessMode] = true;
    other->general->revivesUsed = 10;
    SensibleData& switched = TestSupport::SetLiveProgressFrom(*other);
    SendGameEvent(GameEvent::SwitchAccountCompleted);
    EXPECT_FALSE(capture.ContainsPart(Engine::LogLevel::Warning, "already running"));
    // The new session's first pass runs at once and finds the new progress's revives.
    ASSERT_EQ(log.completions.size(), 1u);
    EXPECT_EQ(log.completions[0].challenge, ChallengeType::ReviveLostBirdXValueTimes);
    EXPECT_TRUE(switched.ChallengeCollection()->at(ChallengeType::ReviveLostBirdXValueTimes));
    // Seven, less the one saved as completed in the new progress and less the revive challenge
    // just announced.
    EXPECT_EQ(controller.challengeToCheckCollection.size(), 5u);
    EXPECT_FALSE(
        controller.challengeToCheckCollection.contains(ChallengeType::ScoreXValueOrMoreInEndlessMode));
}

// Here the completed event arrives with no started event before it and before any frame has run.
// The open set must be filled at once, and the one completion in the following 150 frames shows
// the controller's own start does not announce the challenge a second time.
TEST_F(ChallengeStatus, AnAccountSwitchFinishedBeforeTheFirstFrameStartsTheChecks) {
    SendGameEvent(GameEvent::SwitchAccountCompleted);
    EXPECT_EQ(controller.challengeToCheckCollection.size(), 7u);
    world.General().matchesCompleted = 10;
    world.runtime.StepFrames(PassFrames + CompletionFrames);
    ASSERT_EQ(log.completions.size(), 1u);
    EXPECT_EQ(log.completions[0].challenge, ChallengeType::PlayXLevels);
}

TEST_F(ChallengeStatus, ADestroyedControllerChecksNoMore) {
    world.runtime.StepFrames(5);
    // The handle is copied out beforehand because the controller must not be touched once it is
    // destroyed. Two frames then pass for the destruction to take effect before a counter is met.
    const Engine::CoroutineHandle routine = controller.checkChallengeRoutine;
    Engine::Destroy(controller.gameObject());
    world.runtime.StepFrames(2);
    world.General().matchesCompleted = 10;
    world.runtime.StepFrames(3 * PassFrames);
    EXPECT_TRUE(log.completions.empty());
    EXPECT_FALSE(Engine::Timing::IsRunning(routine));
}

}  // namespace
