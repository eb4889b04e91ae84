/*
 * Checks sequences: timelines that hold tweens, intervals and callbacks and play them as one. The
 * tests place items with Append, Join, Insert and Prepend calls, play the sequence, then step it
 * by quarter seconds and compare values or journal entries per frame. Placement has to be finished
 * before the first update, since later additions are refused. Once nested, a tween is driven and
 * killed by its sequence and no longer obeys its own handle. Most expected numbers follow from one
 * rule: a frame landing exactly between two loops shows the start of the next loop, while the last
 * loop stays at its end.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using namespace Engine;
using TweenTestSupport::TweenTest;

namespace {

class TweenSequence : public TweenTest {
protected:
    // The target is captured by reference, so it must outlive the tween. Linear easing makes the
    // value equal to the elapsed fraction times the end.
    Tweener<float> Track(float& target, float end, float duration) {
        return tweens.To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Only the pointer is kept, so the text must live until the callback fires; string literals
    // do.
    auto Note(const char* text) {
        return [this, text] { journal.push_back(text); };
    }

    float a = 0.0f;
    float b = 0.0f;
    float d = 0.0f;
};

TEST_F(TweenSequence, ItemsAndCallbacksRunWhereTheyWerePlacedInTimelineOrder) {
    Sequence sequence = tweens.CreateSequence();
    Tweener<float> tweenA = Track(a, 1.0f, 1.0f);
    Tweener<float> tweenB = Track(b, 1.0f, 0.5f);
    Tweener<float> tweenD = Track(d, 1.0f, 0.25f);
    // Captures the address of each handle and compares it with those of tweenA and tweenB to pick
    // the label, so the handles must stay in place while the sequence runs.
    for (auto* tween : {&tweenA, &tweenB, &tweenD}) {
        tween->OnStart([this, tween, &tweenA, &tweenB] {
            journal.push_back(tween == &tweenA ? "A.Start" : tween == &tweenB ? "B.Start" : "D.Start");
        });
        tween->OnComplete([this, tween, &tweenA, &tweenB] {
            journal.push_back(tween == &tweenA   ? "A.Complete"
                              : tween == &tweenB ? "B.Complete"
                                                 : "D.Complete");
        });
    }
    // Join uses the start of the last appended item, which may be an interval. InsertCallback
    // takes an absolute time and doesn't move that point, so the final JoinCallback still lands at
    // 1.
    sequence
        .Append(tweenA)                // [0, 1]
        .Join(tweenB)                  // [0, 0.5]
        .AppendCallback(Note("cb@1"))  // at 1
        .AppendInterval(0.5f)          // timeline ends at 1.5
        .Join(tweenD)                  // at the interval's start: [1, 1.25]
        .InsertCallback(0.5f, Note("cb@0.5"))
        .JoinCallback(Note("join@1"));
    sequence.OnStart(Note("S.Start")).OnComplete(Note("S.Complete")).OnKill(Note("S.Kill"));
    tweenA.OnKill(Note("A.Kill"));
    tweenB.OnKill(Note("B.Kill"));
    tweenD.OnKill(Note("D.Kill"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);

    std::vector<std::string> frames;
    std::vector<float> valuesOfA;
    sequence.Play();
    for (int i = 0; i < 7; ++i) {
        runtime.Step(Quarter);
        // Cleared after each frame, so every entry holds only what that frame fired.
        frames.push_back(Journal());
        valuesOfA.push_back(a);
        journal.clear();
    }
    // At 1 s the items sharing that time fire in the order they were added, after A completes.
    // Killing the sequence reports itself first and then its children in the order they were
    // added.
    EXPECT_THAT(frames, ::testing::ElementsAre("S.Start A.Start B.Start", "B.Complete cb@0.5", "",
                                               "A.Complete cb@1 D.Start join@1", "D.Complete",
                                               "S.Complete S.Kill A.Kill B.Kill D.Kill", ""));
    EXPECT_THAT(valuesOfA, ::testing::ElementsAre(0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(tweenA.IsActive());
}

TEST_F(TweenSequence, TheEndFiresChildrenFirstThenTheSequenceInItsOrder) {
    Sequence sequence = tweens.CreateSequence();
    Tweener<float> child = Track(a, 1.0f, 0.25f);
    Record(child, "C", true);
    sequence.Append(child);
    Record(sequence, "S", true);
    sequence.Play();
    runtime.Step(Quarter);
    // The child reports its whole frame before the sequence reports its Update and what follows.
    // Only Start, Play and Kill come from the sequence first.
    EXPECT_EQ(Journal(),
              "S.Start S.Play C.Start C.Play C.Update C.StepComplete C.Complete "
              "S.Update S.StepComplete S.Complete S.Kill C.Kill");
}

// `prepended` matters only when `sequence` is true. `values` holds one expected value per frame,
// and its length decides how many frames are stepped.
struct DelayCase {
    const char* name;
    bool sequence;
    bool prepended;
    std::vector<float> values;
};

class TweenDelayPerLoop : public TweenTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(TweenDelayPerLoop, ComesEveryLoopOnlyWhenPartOfASequenceTimeline) {
    const DelayCase& c = GetParam();
    Tweener<float> tween = FloatTween(1.0f, 0.5f);
    // A plain handle lets both branches be played by the same code below.
    Tween played;
    if (c.sequence) {
        Sequence sequence = tweens.CreateSequence().Append(tween).SetLoops(2).SetDelay(0.5f, c.prepended);
        played = sequence;
    } else {
        played = tween.SetLoops(2).SetDelay(0.5f);
    }
    played.Play();
    std::vector<float> seen;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        runtime.Step(Quarter);
        seen.push_back(value);
    }
    EXPECT_THAT(seen, ::testing::Pointwise(::testing::FloatNear(1e-5f), c.values));
}

// A one-time delay is spent before the first loop, so the second begins at 1 s and ends at 1.5 s.
// Prepended, the delay belongs to the timeline: each loop lasts 0.5 + 0.5 = 1 s, the value stays
// at 0 from 1 s to 1.5 s, and the end comes at 2 s.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenDelayPerLoop,
    ::testing::Values(
        DelayCase{"Tweener", false, false, {0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f, 1.0f}},
        DelayCase{"SequenceOneTime", true, false, {0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f, 1.0f}},
        DelayCase{"SequencePrepended", true, true, {0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f}}),
    [](const ::testing::TestParamInfo<DelayCase>& tested) { return tested.param.name; });

TEST_F(TweenSequence, SequencesEaseLinearlyByDefaultAndTheirEaseWarpsTheTimeline) {
    Sequence plain = tweens.CreateSequence().Append(Track(a, 1.0f, 1.0f)).Play();
    Sequence warped = tweens.CreateSequence().Append(Track(b, 1.0f, 1.0f)).SetEase(Ease::InQuad).Play();
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // At half time InQuad puts the timeline at 0.5 * 0.5 = 0.25, and the linear child shows that
    // position directly.
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_TRUE(plain.IsActive() && warped.IsActive());
}

TEST_F(TweenSequence, YoyoRunsTheTimelineBackAndCallbacksFireBothWays) {
    int passes = 0;
    Sequence sequence = tweens.CreateSequence()
                            .Append(Track(a, 1.0f, 1.0f))
                            .InsertCallback(0.5f, [&passes] { ++passes; })
                            .SetLoops(2, LoopType::Yoyo);
    sequence.Play();
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        runtime.Step(Quarter);
        seen.push_back(a);
    }
    EXPECT_THAT(seen, ::testing::ElementsAre(0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f));
    // Fired once at 0.5 s on the way out and once at 1.5 s on the way back.
    EXPECT_EQ(passes, 2);
}

TEST_F(TweenSequence, RestartLoopsReplayChildrenFromTheirStart) {
    int starts = 0;
    int completes = 0;
    Tweener<float> child = Track(a, 1.0f, 0.5f);
    child.OnStart([&starts] { ++starts; }).OnComplete([&completes] { ++completes; });
    tweens.CreateSequence().Append(child).AppendInterval(0.5f).SetLoops(3).Play();
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        runtime.Step(Quarter);
        seen.push_back(a);
    }
    // The fourth frame, at 1 s, is the start of the second loop, so the child is back at 0.
    EXPECT_THAT(seen, ::testing::ElementsAre(0.5f, 1.0f, 1.0f, 0.0f, 0.5f, 1.0f));
    // Start fires once in the child's life, but Complete fires in each loop the child finishes,
    // here two.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenSequence, IncrementalLoopsCarryChildrenOn) {
    Sequence sequence =
        tweens.CreateSequence().Append(Track(a, 1.0f, 1.0f)).SetLoops(3, LoopType::Incremental);
    sequence.Play();
    Frames(6);
    // One and a half loops. Each loop adds 1 to the child's range, so the second runs from 1 to 2.
    EXPECT_FLOAT_EQ(a, 1.5f);
    Frames(6);
    EXPECT_FLOAT_EQ(a, 3.0f);
}

TEST_F(TweenSequence, NestedTweensBringTheirLoopsAndTheirDelayBecomesAnOffset) {
    Tweener<float> looping = Track(a, 1.0f, 0.25f).SetLoops(2, LoopType::Yoyo);
    Tweener<float> delayed = Track(b, 1.0f, 0.5f).SetDelay(0.5f);
    Sequence sequence = tweens.CreateSequence().Append(looping).Join(delayed);
    // The delay of 0.5 s moves the second tween to [0.5, 1] and is then cleared on it, so it isn't
    // waited for twice. The two yoyo loops take only 0.5 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(delayed.Delay(), 0.0f);
    sequence.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.0f);
    // At 0.75 s the delayed tween is 0.25 s into its 0.5 s, while the yoyo has long returned to 0.
    EXPECT_FLOAT_EQ(b, 0.5f);
}

// The first tween moves to [0.5, 1]. The join then lines up with the prepended interval, giving
// [0, 0.25], and not with the tween appended earlier.
TEST_F(TweenSequence, PrependIntervalShiftsEverythingAndJoinsAtTheStart) {
    Sequence sequence = tweens.CreateSequence()
                            .Append(Track(a, 1.0f, 0.5f))
                            .PrependInterval(0.5f)
                            .Join(Track(b, 1.0f, 0.25f));
    sequence.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(TweenSequence, CallbacksOnlyTimelineFiresEachLoop) {
    int calls = 0;
    tweens.CreateSequence().AppendCallback([&calls] { ++calls; }).SetLoops(3).Play();
    Frames(2);
    // The timeline has no length, yet its three loops are still counted one by one, and the second
    // frame adds no further calls.
    EXPECT_EQ(calls, 3);
}

// Having nothing to play, it is removed by the first update and not by Play.
TEST_F(TweenSequence, AnEmptySequenceIsKilledWhenItStarts) {
    Sequence sequence = tweens.CreateSequence().Play();
    EXPECT_TRUE(sequence.IsActive());
    Frames(1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequence, NestedTweensRefuseDirectControl) {
    Tweener<float> child = Track(a, 1.0f, 1.0f);
    Sequence sequence = tweens.CreateSequence().Append(child);
    LogCapture log;
    child.Play();
    child.Kill();
    child.ChangeEndValue(5.0f);
    // One error for each refused call; the child stays alive inside its sequence.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(child.IsNested());
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.0f);  // the sequence was never played

    sequence.Play();
    Frames(2);
    // Half of 1, so the refused ChangeEndValue didn't alter the child's end either.
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(TweenSequence, AdditionsAfterTheFirstUpdateAreIgnored) {
    Sequence sequence = tweens.CreateSequence().Append(Track(a, 1.0f, 0.5f)).Play();
    Frames(1);
    LogCapture log;
    Tweener<float> late = Track(b, 1.0f, 0.25f);
    sequence.Append(late).AppendInterval(5.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    // The refused tween isn't taken over by the sequence, and the length stays 0.5 s despite the 5
    // s interval.
    EXPECT_FALSE(late.IsNested());
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
}

TEST_F(TweenSequence, RewindPutsChildrenBackWithoutFiringTimelineCallbacks) {
    int calls = 0;
    Sequence sequence = tweens.CreateSequence()
                            .Append(Track(a, 1.0f, 0.5f))
                            .AppendCallback([&calls] { ++calls; })
                            .Append(Track(b, 1.0f, 0.5f))
                            .SetAutoKill(false);
    sequence.Play();
    Frames(3);
    // The callback sits at 0.5 s between the two tweens, so 0.75 s has passed it once. The rewind
    // then crosses it backwards without calling it.
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    sequence.Rewind();
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(calls, 1);
    sequence.Restart();
    Frames(4);
    // Restart plays the timeline forward again, so the callback fires a second time.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenSequence, KillingTheSequenceFromAChildCallbackStopsTheTimeline) {
    Sequence sequence = tweens.CreateSequence();
    Tweener<float> first = Track(a, 1.0f, 0.25f);
    first.OnComplete([&sequence] { sequence.Kill(); });
    sequence.Append(first).Append(Track(b, 1.0f, 0.25f));
    sequence.Play();
    // A step of 0.3 s goes past the end of the first tween by 0.05 s, which would bring `b` to
    // 0.2. It stays at 0 because the kill stops the rest of the timeline within the same step.
    runtime.Step(0.3);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
