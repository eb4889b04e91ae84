/*
 * Checks what a running tween does when it is steered from outside: restarted, rewound, completed,
 * paused, killed or given new end values. Most tests build a linear tween on the fixture's
 * `value`, step the runtime in quarter-second frames, then compare `value` with hand-worked
 * numbers. Where the order of events matters, Record makes callbacks append to `journal`, which
 * Journal() joins into one string. The journal grows until a test clears it, so later comparisons
 * include the earlier entries. Nothing advances between Frames or Step calls, so a change seen
 * without one was made by the control call itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using namespace Engine;
using TweenTestSupport::TweenTest;

namespace {

TEST_F(TweenTest, RestartRunsTheDelayAgainUnlessToldNot) {
    Tweener<float> tween = FloatTween(1.0f, 1.0f).SetDelay(0.5f).Play();
    Frames(4);  // 0.5 s of delay, then 0.5 s of the tween
    EXPECT_FLOAT_EQ(value, 0.5f);

    tween.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);  // rewound at once
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.0f);  // waiting for the delay again
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);

    // Without the delay the first quarter second already moves the value: 0.25 of the way after
    // one frame.
    tween.Restart(false);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);

    // The second argument replaces the 0.5 s delay with 0.25 s, so only one frame is spent
    // waiting.
    tween.Restart(true, 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, RewindWritesTheStartAndStaysPaused) {
    value = 1.0f;
    Tweener<float> tween = FloatTween(3.0f, 1.0f).SetDelay(0.25f).SetAutoKill(false);
    Record(tween, "T");
    tween.Play();
    Frames(3);
    // Three frames are 0.75 s, of which 0.25 s is delay: 1 + (3 - 1) * 0.5 = 2.
    EXPECT_FLOAT_EQ(value, 2.0f);

    tween.Rewind();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsPlaying());
    Frames(2);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(Journal(), "T.Start T.Play T.Rewind T.Pause");

    // Played again, the delay comes first (it was included in the rewind).
    journal.clear();
    tween.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1.5f);
    // Start is missing because it fires once in the tween's life; playing again after a rewind
    // gives only Play.
    EXPECT_EQ(Journal(), "T.Play");
}

// The three values assigned tell apart when the start is read. Read by the rewind it is 5, giving
// 5 + (8 - 5) * 0.5 = 6.5. Read at creation it would be 4 and end at 6, and read when played it
// would be 7 and end at 7.5.
TEST_F(TweenTest, RewindBeforeTheFirstUpdateStartsTheTweenAndWritesItsStart) {
    value = 4.0f;
    Tweener<float> tween = FloatTween(8.0f, 1.0f);
    Record(tween, "T");
    value = 5.0f;
    tween.Rewind();
    EXPECT_FLOAT_EQ(value, 5.0f);
    // The tween was never playing, so the rewind fires no Pause, and Start and Play stay silent
    // too.
    EXPECT_EQ(Journal(), "T.Rewind");
    value = 7.0f;  // the start was read by the rewind, not when played
    tween.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 6.5f);
}

// An endless tween has no end to jump to, so the value stays at the 0.25 reached after one frame
// and no Complete is recorded.
TEST_F(TweenTest, CompleteOnAnInfiniteTweenDoesNothing) {
    Tweener<float> tween = FloatTween(1.0f, 1.0f).SetLoops(-1);
    Record(tween, "T");
    tween.Play();
    Frames(1);
    tween.Complete();
    tween.Kill(true);  // its Complete is the same no-op, but the kill goes ahead
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(Journal(), "T.Start T.Play T.Kill");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CompleteJumpsToTheEndWithOnlyUpdateAndComplete) {
    Tweener<float> tween = FloatTween(1.0f, 1.0f).SetLoops(3);
    Record(tween, "T", true);
    // The tween was never played, and plain Complete skips Start, Play and the three StepComplete
    // calls. Auto-kill still follows at once, without waiting for a frame.
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(Journal(), "T.Update T.Complete T.Kill");
}

TEST_F(TweenTest, CompleteWithCallbacksAlsoFiresStartAndEverySteps) {
    // Auto-kill is off so that the handle stays alive and IsComplete can still be asked
    // afterwards.
    Tweener<float> tween = FloatTween(1.0f, 1.0f).SetLoops(2).SetAutoKill(false);
    Record(tween, "T");
    tween.Complete(true);
    EXPECT_EQ(Journal(), "T.Start T.Play T.StepComplete T.StepComplete T.Complete");
    EXPECT_TRUE(tween.IsComplete());
}

// A completed tween that was kept alive ignores Play: it doesn't count as playing, fires nothing
// and leaves the value at its end.
TEST_F(TweenTest, PlayAfterCompletionWithAutoKillOffIsANoOp) {
    Tweener<float> tween = FloatTween(1.0f, 0.5f).SetAutoKill(false);
    Record(tween, "T");
    tween.Play();
    Frames(3);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    journal.clear();

    tween.Play();
    Frames(1);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(Journal(), "");

    // Restart is the way to run it again.
    tween.Restart();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, KilledTweensCannotBeRestarted) {
    Tweener<float> tween = FloatTween(1.0f, 0.25f).Play();
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    // Moving the value away from the end makes any write by the dead tween visible.
    value = 0.0f;
    tween.Restart();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, PauseAndPlayFirePauseAndPlayOnlyAfterTheStart) {
    Tweener<float> tween = FloatTween(1.0f, 1.0f);
    Record(tween, "T");
    tween.Play().Pause().Play();
    // Before the first update Play only marks the tween as playing; its callback waits for the
    // start. Pause fires at once even then.
    EXPECT_EQ(Journal(), "T.Pause");
    Frames(1);
    tween.Pause();
    Frames(1);
    tween.Play();
    Frames(1);
    // Three frames were stepped but the middle one was paused, so only 0.5 s counts.
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(Journal(), "T.Pause T.Start T.Play T.Pause T.Play");
}

// One row of the table: the arguments given to ChangeEndValue halfway through a 0 to 10 tween, and
// the value expected right after the call and one frame later. A `newDuration` of -1 keeps the
// one-second duration.
struct ChangeEndCase {
    const char* name;
    bool snap;
    float newDuration;
    float valueAfterChange;
    float valueNextFrame;
};

class TweenChangeEndValue : public TweenTest, public ::testing::WithParamInterface<ChangeEndCase> {};

TEST_P(TweenChangeEndValue, RestartsFromTheOldOrTheCurrentValueWithoutPausing) {
    const ChangeEndCase& c = GetParam();
    Tweener<float> tween = FloatTween(10.0f, 1.0f).SetAutoKill(false);
    int updates = 0;
    tween.OnUpdate([&updates] { ++updates; }).Play();
    Frames(2);
    ASSERT_FLOAT_EQ(value, 5.0f);
    // Cleared so that the count shows only updates fired by ChangeEndValue itself, which should be
    // none.
    updates = 0;

    tween.ChangeEndValue(20.0f, c.newDuration, c.snap);
    EXPECT_FLOAT_EQ(value, c.valueAfterChange);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(tween.IsPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(value, c.valueNextFrame);
}

// The new end is 20 in each row. Without snap the tween runs again from 0, so a frame gives 20 *
// 0.25 = 5. With snap it starts from 5 and has 15 to cover: 5 + 15 * 0.25 = 8.75 in one second, or
// 5 + 15 * 0.125 = 6.875 when stretched to two.
INSTANTIATE_TEST_SUITE_P(Table, TweenChangeEndValue,
                         ::testing::Values(ChangeEndCase{"KeepStartJumpsBack", false, -1.0f, 0.0f, 5.0f},
                                           ChangeEndCase{"SnapContinuesFromHere", true, -1.0f, 5.0f, 8.75f},
                                           ChangeEndCase{"SnapWithNewDuration", true, 2.0f, 5.0f, 6.875f}),
                         [](const ::testing::TestParamInfo<ChangeEndCase>& tested) {
                             return tested.param.name;
                         });

// Neither setting of snap may fix the start early. It is read as 3 when the tween starts, so half
// a second gives 3 + (5 - 3) * 0.5 = 4; a start captured at the change would be 1 and give 3.
TEST_F(TweenTest, ChangeEndValueBeforeTheStartKeepsReadingTheStartWhenPlayed) {
    for (const bool snap : {false, true}) {
        value = 1.0f;
        Tweener<float> tween = FloatTween(10.0f, 1.0f);
        tween.ChangeEndValue(5.0f, snap);
        value = 3.0f;
        tween.Play();
        Frames(2);
        EXPECT_FLOAT_EQ(value, 4.0f) << "snap " << snap;
        // Each pass drives the same `value`, so the unfinished tween has to go before the next one
        // begins.
        tween.Kill();
    }
}

TEST_F(TweenTest, ChangeValuesSetsBothEnds) {
    Tweener<float> tween = FloatTween(10.0f, 1.0f).SetAutoKill(false).Play();
    Frames(2);
    tween.ChangeValues(100.0f, 200.0f);
    // The new start is written by the call itself, before a frame is stepped.
    EXPECT_FLOAT_EQ(value, 100.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 125.0f);
}

TEST_F(TweenTest, KillInsideACallbackIsDeferredAndDespawnsInReverseOrder) {
    float other = 0.0f;
    auto otherTween = [&] {
        return tweens.To([&other] { return other; }, [&other](float v) { other = v; }, 1.0f, 1.0f).Play();
    };
    // Created first but played last, this tween still has its turn before the other two, which the
    // test relies on.
    Tweener<float> first = FloatTween(1.0f, 0.25f);
    Tweener<float> second = otherTween();
    Tweener<float> third = otherTween();
    Record(first, "A", true);
    Record(second, "B", true);
    Record(third, "C", true);
    // This replaces the OnComplete set by Record, so the lambda writes A.Complete itself.
    first.OnComplete([&] {
        journal.push_back("A.Complete");
        EXPECT_TRUE(first.IsActive());  // auto-kill comes after the update
        second.Kill();
        third.Kill();
        // The handle reports the tween dead as soon as it is marked, although its Kill callback
        // waits for the end of the pass.
        EXPECT_FALSE(second.IsActive());
        journal.push_back("killed B and C");
    });
    first.Play();
    runtime.Step(Quarter);
    // B and C were killed before their turn in the pass; all three despawn at its end, the last
    // marked first (A was marked last: its auto-kill follows its callbacks).
    EXPECT_EQ(Journal(),
              "A.Start A.Play A.Update A.StepComplete A.Complete killed B and C A.Kill C.Kill B.Kill");
    EXPECT_FLOAT_EQ(other, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillOutsideTheUpdateIsImmediateAndCompleteComesFirst) {
    Tweener<float> tween = FloatTween(1.0f, 1.0f);
    Record(tween, "T");
    tween.Play();
    Frames(1);
    tween.Kill(true);
    // Both callbacks have run by the time Kill returns, since no update pass is under way to defer
    // them.
    EXPECT_EQ(Journal(), "T.Start T.Play T.Complete T.Kill");
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

// Tween objects are pooled, so a stale handle may refer to an object that now serves another
// tween. Calls through it must not reach the new occupant.
TEST_F(TweenTest, AHandleToARecycledTweenIsDeadAndHarmless) {
    Tweener<float> old = FloatTween(1.0f, 1.0f);
    old.Kill();
    const std::size_t pooled = tweens.PooledCount();
    Tweener<float> reused = FloatTween(5.0f, 1.0f).Play();
    EXPECT_EQ(tweens.PooledCount(), pooled - 1);  // the same object came back from the pool

    LogCapture log;
    old.Kill();
    old.Complete();
    old.ChangeEndValue(100.0f);
    old.SetLoops(3).Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "IsPlaying() asked of a killed tween"));

    EXPECT_TRUE(reused.IsActive());
    // Half of 5 shows that the stale calls changed neither the end value nor the playing state of
    // the reused tween.
    Frames(2);
    EXPECT_FLOAT_EQ(value, 2.5f);

    // A handle that never had a tween accepts the same calls and stays inactive.
    Tween empty;
    empty.Play().Kill();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, SettingsAreFixedOnceTheTweenHasStarted) {
    Tweener<float> tween = FloatTween(1.0f, 1.0f).Play();
    Frames(1);
    LogCapture log;
    tween.SetLoops(3).SetDelay(1.0f).SetAutoKill(false);
    // Each of the three refused settings logs its own warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    Frames(3);
    EXPECT_FALSE(tween.IsActive());  // one loop, auto-killed
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, NegativeDurationIsRejected) {
    EXPECT_THROW(FloatTween(1.0f, -1.0f), ArgumentOutOfRangeException);
}

// An exception from user code is caught and logged with its message, and the tween still reaches
// its end on schedule.
TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheUpdateGoesOn) {
    LogCapture log;
    Tweener<float> tween = FloatTween(1.0f, 0.5f);
    tween.OnStart([] { throw std::runtime_error("boom"); });
    tween.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "boom"));
}

TEST_F(TweenTest, KillByTargetTakesOnlyThatTargetsTweens) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    Tweener<float> onA = FloatTween(1.0f, 1.0f).SetTarget(a);
    Tweener<float> onB = FloatTween(1.0f, 1.0f).SetTarget(b);
    Tweener<float> free = FloatTween(1.0f, 1.0f);
    // Kill returns how many tweens it ended. None of these was played, yet they count as active,
    // so KillAll then finds the other two.
    EXPECT_EQ(tweens.Kill(a), 1);
    EXPECT_FALSE(onA.IsActive());
    EXPECT_TRUE(onB.IsActive());
    EXPECT_TRUE(free.IsActive());
    EXPECT_EQ(tweens.KillAll(), 2);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
