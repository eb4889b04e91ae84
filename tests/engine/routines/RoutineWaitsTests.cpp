/*
 * Checks each kind of wait a routine can yield: a time, the end of another routine, a nested
 * routine, a condition, and the delayed call. The tests start small routines that record the frame
 * of their steps, drive the runtime frame by frame and compare the frame of resumption. Starting a
 * routine outside the end-of-frame segment already runs its first step, in frame 0 unless frames
 * were stepped before. Within a tick routines step in the order they were started, which several
 * cases depend on. Loops that wait for a resumption have a frame limit, so a wait that never ends
 * fails the test instead of hanging it.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/routines/Timing.hpp"
#include "tests/engine/routines/RoutineProbes.hpp"

using namespace Engine;
using namespace RoutineProbes;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---- one yield: how many frames after its first step a routine takes its second ------------

struct YieldCase {
    const char* name;
    Segment segment;
    float timeScale;
    int framesBeforeStart;
    // A function, so that the time is worked out inside the routine's step, where WaitForSeconds
    // reads the clock of the routine's own segment. The yielded value is an absolute time on that
    // clock, not a length.
    float (*yielded)();
    int framesToResume;
};

// Takes exactly two steps, and the distance between them is what the test measures.
Routine YieldOnce(Frames& steps, float (*yielded)()) {
    steps.push_back(Frame());
    co_yield yielded();
    steps.push_back(Frame());
}

class RoutinesYield : public testing::TestWithParam<YieldCase> {};

TEST_P(RoutinesYield, ResumesWhenTheSegmentClockReachesTheYieldedTime) {
    const YieldCase& c = GetParam();
    Runtime runtime;
    Time::SetTimeScale(c.timeScale);
    // Moves the clock on first, which gives yielded times that already lie in the past and start
    // times where float steps are coarser.
    runtime.StepFrames(c.framesBeforeStart);
    Frames steps;
    Timing::RunCoroutine(YieldOnce(steps, c.yielded), c.segment);
    for (int frame = 0; frame < 120 && steps.size() < 2; ++frame) {
        runtime.Step();
    }
    ASSERT_EQ(steps.size(), 2u);
    // A difference and not a frame number, because an end-of-frame routine takes its first step in
    // frame 1 and not in frame 0.
    EXPECT_EQ(steps[1] - steps[0], c.framesToResume);
}

// Frames are 1/60 s. Most wait lengths sit between frame boundaries; the whole-frame cases check that
// float rounding of the yielded time does not cost an extra frame.
INSTANTIATE_TEST_SUITE_P(
    Routines, RoutinesYield,
    testing::Values(YieldCase{"Zero", Segment::Update, 1.0f, 0, [] { return 0.0f; }, 1},
                    YieldCase{"PastTime", Segment::Update, 1.0f, 30, [] { return 0.1f; }, 1},
                    YieldCase{"NegativeInfinityIsOneFrame", Segment::Update, 1.0f, 0,
                              [] { return Timing::WaitForOneFrame; }, 1},
                    YieldCase{"WaitForSecondsZero", Segment::Update, 1.0f, 0,
                              [] { return Timing::WaitForSeconds(0.0f); }, 1},
                    YieldCase{"WaitForSecondsNaNIsZero", Segment::Update, 1.0f, 0,
                              [] { return Timing::WaitForSeconds(kNaN); }, 1},
                    YieldCase{"WaitForSeconds", Segment::Update, 1.0f, 0,
                              [] { return Timing::WaitForSeconds(0.26f); }, 16},
                    YieldCase{"WaitForSecondsLaterInTheRun", Segment::Update, 1.0f, 30,
                              [] { return Timing::WaitForSeconds(0.26f); }, 16},
                    YieldCase{"WholeFramesOfSeconds", Segment::Update, 1.0f, 0,
                              [] { return Timing::WaitForSeconds(0.1f); }, 6},
                    YieldCase{"WholeFramesOfSecondsAfterAMinute", Segment::Update, 1.0f, 3600,
                              [] { return Timing::WaitForSeconds(0.5f); }, 30},
                    YieldCase{"AbsoluteTime", Segment::Update, 1.0f, 30, [] { return 0.76f; }, 16},
                    YieldCase{"ScaledTime", Segment::Update, 0.5f, 0,
                              [] { return Timing::WaitForSeconds(0.26f); }, 32},
                    YieldCase{"SlowUpdateOneFrameIsNextSlowTick", Segment::SlowUpdate, 1.0f, 0,
                              [] { return Timing::WaitForOneFrame; }, 9},
                    YieldCase{"SlowUpdateRunsOnRealTime", Segment::SlowUpdate, 0.0f, 0,
                              [] { return Timing::WaitForSeconds(0.5f); }, 36},
                    YieldCase{"EndOfFrameZero", Segment::EndOfFrame, 1.0f, 0, [] { return 0.0f; }, 1},
                    YieldCase{"EndOfFrameWaitForSeconds", Segment::EndOfFrame, 1.0f, 0,
                              [] { return Timing::WaitForSeconds(0.26f); }, 16}),
    [](const testing::TestParamInfo<YieldCase>& tested) { return std::string(tested.param.name); });

Routine YieldNaNThenOneFrame(Frames& steps) {
    for (;;) {
        steps.push_back(Frame());
        // Yielding NaN itself means step again at once, unlike WaitForSeconds(NaN), which waits a
        // frame. A routine that yielded nothing but NaN would never give the tick back, hence the
        // one-frame wait that follows.
        co_yield kNaN;
        steps.push_back(Frame());
        co_yield Timing::WaitForOneFrame;
    }
}

TEST(RoutinesWaits, NaNStepsAgainInTheSameTick) {
    Runtime runtime;
    Frames steps;
    Timing::RunCoroutine(YieldNaNThenOneFrame(steps));
    // Both entries come from the RunCoroutine call: the first step, then the one right after the
    // NaN.
    EXPECT_EQ(steps, (Frames{0, 0}));
    runtime.Step();
    EXPECT_EQ(steps, (Frames{0, 0, 1, 1}));
}

// ---- WaitUntilDone ----------------------------------------------------------------------------

enum class WaitOn { Target, InvalidHandle, OwnHandle };

// One way for a wait on another routine to end, with the start order that decides who steps first
// in a tick.
struct DoneCase {
    const char* name;
    WaitOn waitOn;
    bool targetStartsFirst;
    int targetFrames;    // steps the target takes after its first; -1 = forever
    int killInTickAt;    // a routine started last kills the target in this frame's tick; 0 = none
    int killAfterFrame;  // the test kills the target after stepping this frame; 0 = none
    std::int64_t resumesAt;
    std::size_t warnings;
};

Routine Forever() {
    for (;;) {
        co_yield Timing::WaitForOneFrame;
    }
}

// Waits from frame 1 on, so the target (and its handle) exists whatever the start order.
Routine WaitFromFrameOne(const CoroutineHandle& waitFor, Frames& resumed) {
    // `waitFor` is a reference read only after this yield, so the test can fill it in once every
    // routine has been started.
    co_yield Timing::WaitForOneFrame;
    co_yield Timing::WaitUntilDone(waitFor);
    resumed.push_back(Frame());
}

// Tests the frame before yielding, so the kill comes in the tick of that very frame.
Routine KillAt(std::int64_t frame, const CoroutineHandle& target) {
    while (Frame() < frame) {
        co_yield Timing::WaitForOneFrame;
    }
    Timing::KillCoroutines(target);
}

class RoutinesWaitUntilDone : public testing::TestWithParam<DoneCase> {};

// A target that ends or is killed inside a tick releases its waiter in that same tick, whichever
// of the two steps first. RunFor(3) starts in frame 0 and ends in frame 3, so the waiter resumes
// in 3. A kill after frame 3 has been stepped is seen in frame 4. A target that has already ended,
// an invalid handle and the routine's own handle each cost one frame, from 1 to 2.
TEST_P(RoutinesWaitUntilDone, ReleasesTheWaiterWhenTheTargetEnds) {
    const DoneCase& c = GetParam();
    Runtime runtime;
    LogCapture log;
    CoroutineHandle target;
    CoroutineHandle waitFor;
    Frames resumed;
    const auto startTarget = [&] {
        target = Timing::RunCoroutine(c.targetFrames < 0 ? Forever() : RunFor(c.targetFrames));
    };
    if (c.targetStartsFirst) {
        startTarget();
    }
    const CoroutineHandle waiter = Timing::RunCoroutine(WaitFromFrameOne(waitFor, resumed));
    if (!c.targetStartsFirst) {
        startTarget();
    }
    if (c.killInTickAt > 0) {
        // Started last, so in the frame of the kill the waiter has already had its turn and must
        // still be released before the tick is over.
        Timing::RunCoroutine(KillAt(c.killInTickAt, target));
    }
    // Has to be set before the first Step, since the waiter reads it in frame 1. The waiter's own
    // handle exists only now, after RunCoroutine has returned.
    waitFor = c.waitOn == WaitOn::Target      ? target
              : c.waitOn == WaitOn::OwnHandle ? waiter
                                              : CoroutineHandle{};

    for (int frame = 1; frame <= 10 && resumed.empty(); ++frame) {
        runtime.Step();
        // Frames count from 1 here, so 0 never matches and means no kill.
        if (frame == c.killAfterFrame) {
            EXPECT_EQ(Timing::KillCoroutines(target), 1);
        }
    }
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0], c.resumesAt);
    // Only the invalid handle and the own handle log a warning; waiting for an ended routine is
    // silent.
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutinesWaitUntilDone,
    testing::Values(DoneCase{"EndsLaterInTheTickOrder", WaitOn::Target, false, 3, 0, 0, 3, 0},
                    DoneCase{"EndsEarlierInTheTickOrder", WaitOn::Target, true, 3, 0, 0, 3, 0},
                    DoneCase{"KilledInTickWaiterFirst", WaitOn::Target, false, -1, 3, 0, 3, 0},
                    DoneCase{"KilledInTickTargetFirst", WaitOn::Target, true, -1, 3, 0, 3, 0},
                    DoneCase{"KilledBetweenFrames", WaitOn::Target, true, -1, 0, 3, 4, 0},
                    DoneCase{"AlreadyEnded", WaitOn::Target, true, 0, 0, 0, 2, 0},
                    DoneCase{"InvalidHandleWarnsAndGoesOnNextTick", WaitOn::InvalidHandle, true, -1, 0, 0, 2,
                             1},
                    DoneCase{"OwnHandleWarnsAndWaitsOneFrame", WaitOn::OwnHandle, true, -1, 0, 0, 2, 1}),
    [](const testing::TestParamInfo<DoneCase>& tested) { return std::string(tested.param.name); });

// ---- nested routines --------------------------------------------------------------------------

Routine CallNested(int childFrames, Frames& steps) {
    steps.push_back(Frame());
    // Takes a Routine that has not been started, not a handle; it then runs as part of this one.
    co_yield Timing::WaitUntilDone(RunFor(childFrames));
    steps.push_back(Frame());
}

// The nested routine takes its first step in frame 0, together with its caller, and ends in frame
// 3. The caller goes on in that frame, not in the next.
TEST(RoutinesNested, CallerGoesOnInTheTickTheNestedRoutineEnds) {
    Runtime runtime;
    Frames steps;
    Timing::RunCoroutine(CallNested(3, steps));
    runtime.StepFrames(2);
    EXPECT_EQ(steps, (Frames{0}));
    runtime.Step();
    EXPECT_EQ(steps, (Frames{0, 3}));
}

TEST(RoutinesNested, NestedRoutineEndingInItsFirstStepHandsStraightBack) {
    Runtime runtime;
    Frames steps;
    Timing::RunCoroutine(CallNested(0, steps));
    // No frame is stepped: both entries are made inside RunCoroutine.
    EXPECT_EQ(steps, (Frames{0, 0}));
}

Routine CallNestedForever(bool& nestedDestroyed, Frames& nestedSteps) {
    co_yield Timing::WaitUntilDone(EveryFrameUntilDestroyed(nestedDestroyed, nestedSteps));
}

// Two callers under different tags share one flag and one record. Acting on the first and watching
// the second shows that pause and kill reach a nested routine through its caller without touching
// the other pair.
TEST(RoutinesNested, NestedRoutineSharesTheCallersTagAndDiesWithIt) {
    Runtime runtime;
    bool destroyed = false;
    Frames nestedSteps;
    const CoroutineHandle caller =
        Timing::RunCoroutine(CallNestedForever(destroyed, nestedSteps), Segment::Update, "Caller");
    Timing::RunCoroutine(CallNestedForever(destroyed, nestedSteps), Segment::Update, "Other");
    // Two, because the nested routine carries its caller's tag and is counted with it.
    EXPECT_EQ(Timing::PauseCoroutines("Other"), 2);
    EXPECT_EQ(Timing::ResumeCoroutines("Other"), 2);

    // By handle just the caller is counted, though its nested routine stops too.
    EXPECT_EQ(Timing::PauseCoroutines(caller), 1);
    // Drops the entries both nested routines made in frame 0.
    nestedSteps.clear();
    runtime.StepFrames(3);
    EXPECT_EQ(nestedSteps, (Frames{1, 2, 3})) << "only the other caller's nested routine steps";
    EXPECT_EQ(Timing::ResumeCoroutines(caller), 1);

    EXPECT_EQ(Timing::KillCoroutines(caller), 1);
    // The other nested routine is still alive here, so the flag can only come from the one whose
    // caller was killed.
    EXPECT_TRUE(destroyed);
    // Zero shows that no nested routine is left behind under the tag.
    EXPECT_EQ(Timing::KillCoroutines("Caller"), 0);
    EXPECT_EQ(Timing::KillCoroutines("Other"), 2);
}

// ---- WaitUntilTrue / WaitUntilFalse -----------------------------------------------------------

enum class Flip { Never, BetweenFrames, ByRoutineAhead, ByRoutineBehind };

struct ConditionCase {
    const char* name;
    bool untilTrue;
    bool initial;
    // When the flag changes relative to the waiter: between two ticks, or in a tick by a routine
    // started before or after it.
    Flip flip;
    std::int64_t resumesAt;
};

Routine WaitForFlag(bool untilTrue, const bool& flag, int& polls, Frames& steps) {
    steps.push_back(Frame());
    // Captures by reference, so each poll sees the flag's present value and is counted.
    const auto read = [&flag, &polls] {
        ++polls;
        return flag;
    };
    if (untilTrue) {
        co_yield Timing::WaitUntilTrue(read);
    } else {
        co_yield Timing::WaitUntilFalse(read);
    }
    steps.push_back(Frame());
}

Routine FlipAtFrameTwo(bool& flag) {
    while (Frame() < 2) {
        co_yield Timing::WaitForOneFrame;
    }
    // Runs once, in frame 2, and then the routine ends.
    flag = !flag;
}

class RoutinesWaitUntilCondition : public testing::TestWithParam<ConditionCase> {};

// The condition is polled at the yield and then once at the waiter's turn in each tick. A flip in
// frame 2 by a routine ahead is seen in frame 2; a flip by one behind, or between frames, is seen
// in frame 3.
TEST_P(RoutinesWaitUntilCondition, ResumesInTheTickTheConditionIsSeen) {
    const ConditionCase& c = GetParam();
    Runtime runtime;
    bool flag = c.initial;
    int polls = 0;
    Frames steps;
    if (c.flip == Flip::ByRoutineAhead) {
        Timing::RunCoroutine(FlipAtFrameTwo(flag));
    }
    Timing::RunCoroutine(WaitForFlag(c.untilTrue, flag, polls, steps));
    if (c.flip == Flip::ByRoutineBehind) {
        Timing::RunCoroutine(FlipAtFrameTwo(flag));
    }
    // A condition that already holds has let the routine finish inside RunCoroutine, so the loop
    // body does not run.
    for (int frame = 1; frame <= 5 && steps.size() < 2; ++frame) {
        runtime.Step();
        if (frame == 2 && c.flip == Flip::BetweenFrames) {
            flag = !flag;
        }
    }
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1], c.resumesAt);
    // Resuming in frame 3 means polls in frames 0, 1, 2 and 3, four in all. One that holds at once
    // is polled a single time.
    EXPECT_EQ(polls, 1 + c.resumesAt) << "polled once when yielded and once a tick after";
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutinesWaitUntilCondition,
    testing::Values(ConditionCase{"TrueAlreadyHoldsGoesOnAtOnce", true, true, Flip::Never, 0},
                    ConditionCase{"FalseAlreadyHoldsGoesOnAtOnce", false, false, Flip::Never, 0},
                    ConditionCase{"TrueSetBetweenFrames", true, false, Flip::BetweenFrames, 3},
                    ConditionCase{"FalseSetBetweenFrames", false, true, Flip::BetweenFrames, 3},
                    ConditionCase{"SetEarlierInTheSameTick", true, false, Flip::ByRoutineAhead, 2},
                    ConditionCase{"SetLaterInTheSameTick", true, false, Flip::ByRoutineBehind, 3}),
    [](const testing::TestParamInfo<ConditionCase>& tested) { return std::string(tested.param.name); });

// ---- CallDelayed ------------------------------------------------------------------------------

struct DelayCase {
    const char* name;
    float delay;
    std::int64_t calledAt;
};

class RoutinesCallDelayed : public testing::TestWithParam<DelayCase> {};

// 0.26 s is 15.6 frames, so the call comes in frame 16. Zero, negative and NaN delays all give the
// next frame.
TEST_P(RoutinesCallDelayed, CallsOnceWhenTheDelayHasPassed) {
    const DelayCase& c = GetParam();
    Runtime runtime;
    Frames calls;
    Timing::CallDelayed(c.delay, [&calls] { calls.push_back(Frame()); });
    EXPECT_TRUE(calls.empty()) << "never inside the call";
    // Runs well past the longest delay, so a second call would show up as an extra entry.
    runtime.StepFrames(30);
    EXPECT_EQ(calls, (Frames{c.calledAt}));
}

INSTANTIATE_TEST_SUITE_P(Routines, RoutinesCallDelayed,
                         testing::Values(DelayCase{"Seconds", 0.26f, 16}, DelayCase{"Zero", 0.0f, 1},
                                         DelayCase{"Negative", -1.0f, 1}, DelayCase{"NaN", kNaN, 1}),
                         [](const testing::TestParamInfo<DelayCase>& tested) {
                             return std::string(tested.param.name);
                         });

}  // namespace
