/*
 * Checks the frame clock: how long a frame lasts, how scale and clamping change it, how many fixed
 * steps fit into it and in what order its phases run. Stepping is driven by the test and not by a
 * wall clock, so frame counts give predictable times.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

using namespace Engine;

namespace {

TEST(Time, HeadlessFramesAreExactlyOneSixtiethAndScaleApplies) {
    Runtime runtime;
    runtime.StepFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-12);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);

    Time::SetTimeScale(0.5f);
    runtime.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 120.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    Time::SetTimeScale(0.0f);
    runtime.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // 60 + 1 + 1 frames have run, and neither the half scale nor the zero scale slows real time.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 62.0f / 60.0f, 1e-6f);
}

TEST(Time, FixedStepsCatchUpWithGameTimeAtFiftyHertz) {
    Runtime runtime;
    int steps = 0;
    runtime.AddHook(FramePhase::FixedStep, [&] {
        ++steps;
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    });
    runtime.StepFrames(60);
    // 60 frames of 1/60 s make one second, which holds 50 steps of 0.02 s.
    EXPECT_EQ(steps, 50);
}

TEST(Time, PhasesRunInFrameOrder) {
    Runtime runtime;
    std::string order;
    // Hooks are added out of order on purpose, so the result must come from the phases and not
    // from registration.
    runtime.AddHook(FramePhase::EndOfFrame, [&] { order += "E"; });
    runtime.AddHook(FramePhase::Render, [&] { order += "R"; });
    runtime.AddHook(FramePhase::SlowUpdate, [&] { order += "S"; });
    runtime.AddHook(FramePhase::Tween, [&] { order += "T"; });
    runtime.AddHook(FramePhase::Update, [&] { order += "U"; });
    runtime.Step();
    EXPECT_EQ(order, "UTSRE");
}

TEST(Time, LongStallIsClampedToTheMaximumDelta) {
    Runtime runtime;
    runtime.Step(5.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
}

}  // namespace
