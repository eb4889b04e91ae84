/*
 * Checks when routines step in each segment and which clock they read there. The probe routines
 * append frames, times or marks to vectors and strings owned by the test, which steps the runtime
 * a set number of frames and compares the record. Update and end-of-frame routines follow scaled
 * frame time, while slow-update routines tick on real time at their own interval. The last tests
 * cover routines started in the middle of a tick and the scheduler's end together with its
 * runtime.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/routines/Timing.hpp"
#include "tests/engine/routines/RoutineProbes.hpp"

using namespace Engine;
using namespace RoutineProbes;

namespace {

TEST(RoutinesSegments, RunInFrameOrderAroundTheOtherPhases) {
    Runtime runtime;
    std::string trace;
    // Started in the reverse of the expected order, so the trace can only come out right if the
    // segment decides and not the order of starting.
    Timing::RunCoroutine(Trace(trace, 'E'), Segment::EndOfFrame);
    Timing::RunCoroutine(Trace(trace, 'S'), Segment::SlowUpdate);
    Timing::RunCoroutine(Trace(trace, 'U'), Segment::Update);
    runtime.AddHook(FramePhase::Tween, [&trace] { trace += 't'; });
    runtime.AddHook(FramePhase::Render, [&trace] { trace += 'r'; });
    runtime.StepFrames(8);
    trace.clear();
    // The ninth frame is the first with a slow-update tick (9/60 s > 1/7 s).
    runtime.Step();
    EXPECT_EQ(trace, "UtSrE");
}

struct SlowCase {
    const char* name;
    float interval;  // negative: leave the default
    float timeScale;
    // Must not be empty: the last entry is also the number of frames the test steps.
    std::vector<std::int64_t> tickFrames;
    double delta;
};

struct SlowStep {
    std::int64_t frame;
    float localTime;
    float deltaTime;
};

Routine RecordSlowSteps(std::vector<SlowStep>& steps) {
    for (;;) {
        steps.push_back({Frame(), Timing::LocalTime(), Timing::DeltaTime()});
        co_yield Timing::WaitForOneFrame;
    }
}

class RoutinesSlowUpdate : public testing::TestWithParam<SlowCase> {};

TEST_P(RoutinesSlowUpdate, TicksOnRealTimeAtItsOwnRate) {
    const SlowCase& c = GetParam();
    Runtime runtime;
    if (c.interval >= 0.0f) {
        Timing::SetTimeBetweenSlowUpdateCalls(c.interval);
    }
    // A scale of 0 stops scaled time altogether, yet the expected ticks stay the same.
    Time::SetTimeScale(c.timeScale);
    std::vector<SlowStep> steps;
    Timing::RunCoroutine(RecordSlowSteps(steps), Segment::SlowUpdate);
    // Drops anything recorded while starting, so that only steps taken by ticks are compared.
    steps.clear();
    runtime.StepFrames(static_cast<int>(c.tickFrames.back()));

    // Asserted, not just expected, because the loop indexes both vectors by the same i.
    ASSERT_EQ(steps.size(), c.tickFrames.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].frame, c.tickFrames[i]);
        EXPECT_NEAR(steps[i].localTime, static_cast<double>(c.tickFrames[i]) / 60.0, 1e-5) << "real time";
        EXPECT_NEAR(steps[i].deltaTime, c.delta, 1e-5) << "real time since the previous tick";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutinesSlowUpdate,
    testing::Values(SlowCase{"DefaultRate", -1.0f, 1.0f, {9, 18, 27}, 9.0 / 60.0},
                    SlowCase{"UnaffectedByTimeScale", -1.0f, 0.0f, {9, 18, 27}, 9.0 / 60.0},
                    SlowCase{"SetRate", 0.46f, 1.0f, {28, 56, 84}, 28.0 / 60.0},
                    SlowCase{"ZeroRateIsEveryFrame", 0.0f, 1.0f, {1, 2, 3}, 1.0 / 60.0}),
    [](const testing::TestParamInfo<SlowCase>& tested) { return std::string(tested.param.name); });

TEST(RoutinesSlowUpdate, DefaultsToOneSeventhAndRejectsNegativeOrNaN) {
    Runtime runtime;
    EXPECT_FLOAT_EQ(Timing::TimeBetweenSlowUpdateCalls(), 1.0f / 7.0f);
    // Zero is not among the bad values: it is accepted and means a tick every frame. NaN needs its
    // own case because a plain `< 0` comparison is false for it.
    for (const float bad : {-0.5f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(Timing::SetTimeBetweenSlowUpdateCalls(bad), ArgumentOutOfRangeException);
    }
    // A refused value leaves the interval as it was.
    EXPECT_FLOAT_EQ(Timing::TimeBetweenSlowUpdateCalls(), 1.0f / 7.0f);
}

Routine RecordClock(Frames& frames, std::vector<float>& localTimes, std::vector<float>& deltaTimes) {
    for (;;) {
        frames.push_back(Frame());
        localTimes.push_back(Timing::LocalTime());
        deltaTimes.push_back(Timing::DeltaTime());
        co_yield Timing::WaitForOneFrame;
    }
}

struct ClockCase {
    const char* name;
    Segment segment;
    // Update routines take their first step inside RunCoroutine, before any frame has been
    // stepped, hence 0.
    std::int64_t firstStepFrame;
};

class RoutinesFrameClock : public testing::TestWithParam<ClockCase> {};

TEST_P(RoutinesFrameClock, LocalTimeIsTheSumOfScaledFrameDeltas) {
    const ClockCase& c = GetParam();
    Runtime runtime;
    Frames frames;
    std::vector<float> localTimes;
    std::vector<float> deltaTimes;
    // Ten frames at half speed add 1/120 s each and ten at full speed 1/60 s each, so the clock
    // ends at 0.0833 + 0.1667 = 0.25 s.
    Time::SetTimeScale(0.5f);
    Timing::RunCoroutine(RecordClock(frames, localTimes, deltaTimes), c.segment);
    runtime.StepFrames(10);
    Time::SetTimeScale(1.0f);
    runtime.StepFrames(10);

    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), c.firstStepFrame);
    EXPECT_EQ(frames.back(), 20);
    EXPECT_NEAR(localTimes.back(), 10.0 / 120.0 + 10.0 / 60.0, 1e-5);
    EXPECT_NEAR(deltaTimes.back(), 1.0 / 60.0, 1e-6);
    // Counted from the back because the Update case has one more entry, for frame 0. The last
    // entry is frame 20, so the one ten places before it is frame 10, the last at half speed.
    EXPECT_NEAR(deltaTimes[frames.size() - 11], 1.0 / 120.0, 1e-6) << "the scaled delta of frame 10";
}

// End-of-frame routines take no step inside RunCoroutine: their first is at the frame's end.
INSTANTIATE_TEST_SUITE_P(Routines, RoutinesFrameClock,
                         testing::Values(ClockCase{"Update", Segment::Update, 0},
                                         ClockCase{"EndOfFrame", Segment::EndOfFrame, 1}),
                         [](const testing::TestParamInfo<ClockCase>& tested) {
                             return std::string(tested.param.name);
                         });

struct MidTickCase {
    const char* name;
    Segment startedFrom;
    Segment startedIn;
    Frames steps;
};

// The name holds for Update. Run at the end of the frame, the first step comes in frame 1, so the
// new routine is started in frame 2.
Routine StartAtFrameOne(Segment segment, Frames& steps) {
    co_yield Timing::WaitForOneFrame;
    Timing::RunCoroutine(EveryFrame(steps), segment);
}

class RoutinesMidTickStart : public testing::TestWithParam<MidTickCase> {};

// A routine started during a tick is not stepped a second time by that tick. UpdateFromUpdate
// steps inside RunCoroutine in frame 1 and next in frame 2. EndOfFrameFromEndOfFrame is started in
// frame 2 after that segment's tick has begun, so its first step waits for frame 3.
TEST_P(RoutinesMidTickStart, TakesItsNextStepInALaterTick) {
    const MidTickCase& c = GetParam();
    Runtime runtime;
    Frames steps;
    Timing::RunCoroutine(StartAtFrameOne(c.startedIn, steps), c.startedFrom);
    runtime.StepFrames(3);
    EXPECT_EQ(steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutinesMidTickStart,
    testing::Values(MidTickCase{"UpdateFromUpdate", Segment::Update, Segment::Update, {1, 2, 3}},
                    MidTickCase{"EndOfFrameFromUpdate", Segment::Update, Segment::EndOfFrame, {1, 2, 3}},
                    MidTickCase{"EndOfFrameFromEndOfFrame", Segment::EndOfFrame, Segment::EndOfFrame, {3}},
                    MidTickCase{"UpdateFromEndOfFrame", Segment::EndOfFrame, Segment::Update, {2, 3}}),
    [](const testing::TestParamInfo<MidTickCase>& tested) { return std::string(tested.param.name); });

TEST(RoutinesSegments, SchedulerLivesWithItsRuntime) {
    // Declared outside the block because it is read after the first runtime has gone.
    Frames steps;
    {
        Runtime runtime;
        Timing::RunCoroutine(EveryFrame(steps));
        runtime.Step();
    }
    EXPECT_EQ(Timing::KillCoroutines(), 0) << "no runtime: nothing to kill";
    Runtime next;
    next.Step();
    // Frame 0 is the start and frame 1 the single step; the second runtime adds nothing because
    // the routine ended with the first.
    EXPECT_EQ(steps, (Frames{0, 1}));
    EXPECT_EQ(Timing::KillCoroutines(), 0);
}

}  // namespace
