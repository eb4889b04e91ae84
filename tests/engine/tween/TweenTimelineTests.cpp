/*
 * Steps tweens through time and checks both the values they write and the order of their
 * callbacks. Parameterised tables cover loop types, delays and steps longer than a whole tween;
 * single tests cover play state, easing, rounding, time scales and update types. The shared
 * fixture supplies the float being driven, the tween manager, the runtime and a journal in which
 * recorded callbacks appear as text. Frames(n) takes quarter-second steps, while StepFrames(n)
 * takes steps of 1/60 s.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using namespace Engine;
using TweenTestSupport::TweenTest;

namespace {

// A float tween from 2 to 4, Linear, played at once, stepped in quarter seconds.
struct TimelineCase {
    const char* name;
    float duration;
    // -1 loops for ever.
    int loops;
    LoopType type;
    // Seconds, spent once before the first loop.
    float delay;
    std::vector<float> values;  // after each frame
    const char* journal;        // callbacks (OnUpdate aside) over all the frames
};

class TweenTimeline : public TweenTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(TweenTimeline, ValuesAndCallbacksFollowTheLoops) {
    const TimelineCase& c = GetParam();
    value = 2.0f;
    Tweener<float> tween = FloatTween(4.0f, c.duration).SetLoops(c.loops, c.type).SetDelay(c.delay);
    // Recording starts before Play() so that the journal holds the first Start and Play.
    Record(tween, "T");
    tween.Play();
    std::vector<float> seen;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        runtime.Step(Quarter);
        seen.push_back(value);
    }
    // Pointwise also fails when the two lists differ in length; the small tolerance absorbs float
    // error in the interpolation.
    EXPECT_THAT(seen, ::testing::Pointwise(::testing::FloatNear(1e-5f), c.values));
    EXPECT_EQ(Journal(), c.journal);
}

// Where one loop ends and another begins, Restart already shows the new loop's start: after 1 s
// the value is 2, not 4. Only the last loop rests on its end. Yoyo turns round at the border
// instead, so an even count finishes at 2 and an odd one at 4. Incremental adds the change of 2
// per loop: 2 + 3 x 2 = 8. Values repeated at the end of a row show that nothing more is written
// after completion. The endless row covers 1.25 s of half-second loops, hence two StepCompletes.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenTimeline,
    ::testing::Values(
        TimelineCase{"RestartJumpsBackEachLoop",
                     1.0f,
                     2,
                     LoopType::Restart,
                     0.0f,
                     {2.5f, 3.0f, 3.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.0f},
                     "T.Start T.Play T.StepComplete T.StepComplete T.Complete T.Kill"},
        TimelineCase{"YoyoEvenCountEndsAtTheStart",
                     1.0f,
                     2,
                     LoopType::Yoyo,
                     0.0f,
                     {2.5f, 3.0f, 3.5f, 4.0f, 3.5f, 3.0f, 2.5f, 2.0f, 2.0f},
                     "T.Start T.Play T.StepComplete T.StepComplete T.Complete T.Kill"},
        TimelineCase{"YoyoOddCountEndsAtTheEnd",
                     0.5f,
                     3,
                     LoopType::Yoyo,
                     0.0f,
                     {3.0f, 4.0f, 3.0f, 2.0f, 3.0f, 4.0f, 4.0f},
                     "T.Start T.Play T.StepComplete T.StepComplete T.StepComplete T.Complete T.Kill"},
        TimelineCase{"IncrementalEndsAtStartPlusLoopsTimesChange",
                     0.5f,
                     3,
                     LoopType::Incremental,
                     0.0f,
                     {3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 8.0f},
                     "T.Start T.Play T.StepComplete T.StepComplete T.StepComplete T.Complete T.Kill"},
        TimelineCase{"TweenerDelayComesOnceBeforeTheFirstLoop",
                     0.5f,
                     2,
                     LoopType::Restart,
                     0.5f,
                     {2.0f, 2.0f, 3.0f, 2.0f, 3.0f, 4.0f},
                     "T.Start T.Play T.StepComplete T.StepComplete T.Complete T.Kill"},
        TimelineCase{"ZeroDurationLandsOnTheEndInTheFirstUpdate",
                     0.0f,
                     1,
                     LoopType::Restart,
                     0.0f,
                     {4.0f, 4.0f},
                     "T.Start T.Play T.StepComplete T.Complete T.Kill"},
        TimelineCase{"InfiniteLoopsNeverComplete",
                     0.5f,
                     -1,
                     LoopType::Restart,
                     0.0f,
                     {3.0f, 2.0f, 3.0f, 2.0f, 3.0f},
                     "T.Start T.Play T.StepComplete T.StepComplete"}),
    [](const ::testing::TestParamInfo<TimelineCase>& tested) { return tested.param.name; });

// The two rows differ in how a finished tween is left: killed, or paused and kept for reuse.
struct StepOrderCase {
    bool autoKill;
    const char* journal;
};

class TweenStepOrder : public TweenTest, public ::testing::WithParamInterface<StepOrderCase> {};

// Two loops of 0.1 s fit into one step of 0.25 s. The single step gives one Update but a
// StepComplete for each loop, and only then Complete. Passing true to Record adds the Update
// entries, which the timeline tests leave out.
TEST_P(TweenStepOrder, OneStepThroughEveryLoopFiresCallbacksInTheirOrder) {
    Tweener<float> tween = FloatTween(1.0f, 0.1f).SetLoops(2).SetAutoKill(GetParam().autoKill);
    Record(tween, "T", true);
    tween.Play();
    runtime.Step(Quarter);
    EXPECT_EQ(Journal(), GetParam().journal);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TweenStepOrder,
    ::testing::Values(
        StepOrderCase{true, "T.Start T.Play T.Update T.StepComplete T.StepComplete T.Complete T.Kill"},
        StepOrderCase{false, "T.Start T.Play T.Update T.StepComplete T.StepComplete T.Complete T.Pause"}));

TEST_F(TweenTest, NewTweensWaitForPlayByDefault) {
    Tweener<float> tween = FloatTween(1.0f, 1.0f);
    Record(tween, "T");
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    // Not even Start has fired: an unplayed tween neither starts nor writes its value.
    EXPECT_EQ(Journal(), "");

    tween.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(Journal(), "T.Start T.Play");
}

TEST_F(TweenTest, AutoPlayCanBeSwitchedOn) {
    // The setting is switched on before the tween is made, and the tween is then playing without a
    // Play() call.
    tweens.SetAutoPlay(true);
    Tweener<float> tween = FloatTween(1.0f, 1.0f);
    EXPECT_TRUE(tween.IsPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, TweenersEaseOutQuadByDefault) {
    // Built directly on the manager because FloatTween gives a linear tween. Half way, OutQuad
    // gives 1 - (1 - 0.5)^2 = 0.75.
    tweens.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f).Play();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenCreated) {
    FloatTween(10.0f, 1.0f).SetDelay(0.5f).Play();
    value = 6.0f;
    // This frame uses half of the 0.5 s delay, so the value set from outside stays untouched.
    Frames(1);
    EXPECT_FLOAT_EQ(value, 6.0f);
    // This is the value the tween must start from. Of the next two frames, one finishes the delay
    // and one is a quarter of the tween: 2 + 8 x 0.25 = 4.
    value = 2.0f;
    Frames(2);
    EXPECT_FLOAT_EQ(value, 2.0f + 8.0f * 0.25f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 3.0f;
    FloatTween(2.0f, 1.0f).SetRelative().Play();
    Frames(4);
    // 3 + 2, where an absolute end would have landed on 2.
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, IntTweensRoundHalfToEven) {
    int count = 0;
    std::vector<int> seen;
    tweens.To([&count] { return count; }, [&count](int v) { count = v; }, 5, 2.0f)
        .SetEase(Ease::Linear)
        .Play();
    // Each result is rounded from the exact position, not built on the last rounded count: adding
    // 0.625 to the 1 already shown would round to 2 on the second step, where 1 is expected.
    for (int i = 0; i < 8; ++i) {
        runtime.Step(Quarter);
        seen.push_back(count);
    }
    // 0.625, 1.25, 1.875, 2.5, 3.125, 3.75, 4.375, 5
    EXPECT_THAT(seen, ::testing::ElementsAre(1, 1, 2, 2, 3, 4, 4, 5));
}

TEST_F(TweenTest, SnappingRoundsEveryComponentHalfToEven) {
    Vector3 position;
    tweens
        .To([&position] { return position; }, [&position](const Vector3& v) { position = v; },
            Vector3{5.0f, -5.0f, 2.0f}, 2.0f)
        .SetEase(Ease::Linear)
        .SetSnapping()
        .Play();
    // One second of two puts two components exactly on a half. Rounding halves away from zero
    // would give 3 and -3 instead.
    Frames(4);
    // Exactly half way: 2.5 -> 2, -2.5 -> -2, 1 -> 1.
    EXPECT_TRUE(position.Equals({2.0f, -2.0f, 1.0f})) << position;
}

TEST_F(TweenTest, TimeScaleZeroFreezesATweenUntilRaised) {
    Tweener<float> tween = FloatTween(1.0f, 1.0f);
    Record(tween, "T");
    tween.SetTimeScale(0.0f).Play();
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // A tween frozen from the outset has not started, although it counts as playing.
    EXPECT_EQ(Journal(), "");
    EXPECT_TRUE(tween.IsPlaying());

    tween.SetTimeScale(1.0f);
    Frames(1);
    tween.SetTimeScale(0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // At double speed one frame adds half a second: 0.25 + 0.5 = 0.75. The two frozen frames
    // before it added nothing.
    tween.SetTimeScale(2.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, GameTimeScaleSlowsTweensButNotIndependentOnes) {
    float independent = 0.0f;
    FloatTween(1.0f, 1.0f).Play();
    tweens
        .To([&independent] { return independent; }, [&independent](float v) { independent = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .Play();
    // Two frames at half speed are 0.25 s of game time but 0.5 s for the independent tween. At
    // scale 0 below, only the latter still moves.
    Time::SetTimeScale(0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(independent, 0.5f);
    Time::SetTimeScale(0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(independent, 0.75f);
}

TEST_F(TweenTest, ManagerTimeScaleMultipliesEveryTween) {
    // The manager's factor and the tween's own multiply: 2 x 0.5 = 1, so a frame still moves the
    // value by 0.25.
    tweens.SetTimeScale(2.0f);
    FloatTween(1.0f, 1.0f).SetTimeScale(0.5f).Play();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, FixedUpdateTweensAdvanceInPhysicsSteps) {
    float fixed = 0.0f;
    tweens.To([&fixed] { return fixed; }, [&fixed](float v) { fixed = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed)
        .Play();
    FloatTween(1.0f, 1.0f).Play();
    // 0.0833 s divided by 0.02 s is 4.17, and only whole physics steps count: the fixed tween
    // stands at 4 x 0.02 = 0.08 while the ordinary one has the full frame time.
    runtime.StepFrames(5);  // 5/60 s of frames hold 4 steps of 1/50 s
    EXPECT_NEAR(value, 5.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(fixed, 0.08f, 1e-5f);
}

TEST_F(TweenTest, HeadlessFramesReachTheEndOfASecond) {
    // Kept alive after its end so that IsComplete() can still be asked.
    Tweener<float> tween = FloatTween(1.0f, 1.0f).SetAutoKill(false).Play();
    runtime.StepFrames(30);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // One frame more than the 30 that are needed: 1/60 has no exact binary form, so sixty of them
    // may add up to slightly less than a second.
    runtime.StepFrames(31);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(tween.IsComplete());
}

}  // namespace
