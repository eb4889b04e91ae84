/*
 * Checks how routines are killed, paused and resumed through Timing, by handle, by tag or all at
 * once, and what a handle reports afterwards. Probe routines append frame numbers to Frames lists
 * while the Runtime steps, so an expected list tells exactly when a routine ran. A routine runs to
 * its first yield as soon as it is started, which is why a list may begin with frame 0 or be
 * cleared before stepping. The control calls return how many routines they changed, and many
 * checks rest on that count.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/routines/Timing.hpp"
#include "tests/engine/routines/RoutineProbes.hpp"

using namespace Engine;
using namespace RoutineProbes;

namespace {

// ---- handles after a routine is gone ----------------------------------------------------------

enum class End { Naturally, KilledByHandle, KilledByTag, KilledAll };

struct EndCase {
    // Becomes the suffix of the generated test's name, so it must be unique within the suite and
    // contain no spaces.
    const char* name;
    End end;
};

class RoutinesHandle : public testing::TestWithParam<EndCase> {};

TEST_P(RoutinesHandle, StaysValidButStopsRunningOnceGone) {
    Runtime runtime;
    const CoroutineHandle handle = Timing::RunCoroutine(RunFor(2), Segment::Update, "Probe");
    ASSERT_TRUE(handle.IsRunning());
    switch (GetParam().end) {
        case End::Naturally:
            // RunFor(2) is over after two frames, so this case needs no kill.
            runtime.StepFrames(2);
            break;
        case End::KilledByHandle:
            EXPECT_EQ(Timing::KillCoroutines(handle), 1);
            break;
        case End::KilledByTag:
            EXPECT_EQ(Timing::KillCoroutines("Probe"), 1);
            break;
        case End::KilledAll:
            EXPECT_EQ(Timing::KillCoroutines(), 1);
            break;
    }
    // Validity only says that the handle was once given to a routine; whether that routine still
    // exists is what IsRunning tells.
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(Timing::IsRunning(handle));
    EXPECT_EQ(Timing::KillCoroutines(handle), 0) << "killing a routine that is gone is harmless";
    EXPECT_EQ(Timing::PauseCoroutines(handle), 0);
    EXPECT_EQ(Timing::ResumeCoroutines(handle), 0);
    EXPECT_EQ(Timing::KillCoroutines("Probe"), 0);

    // The slot is recycled: the old handle must not name the routine that reuses it.
    const CoroutineHandle next = Timing::RunCoroutine(RunFor(5), Segment::Update, "Probe");
    // Both routines share segment and tag, so only the handle can tell them apart.
    EXPECT_NE(next, handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(next.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutinesHandle,
    testing::Values(EndCase{"EndsNaturally", End::Naturally}, EndCase{"KilledByHandle", End::KilledByHandle},
                    EndCase{"KilledByTag", End::KilledByTag}, EndCase{"KilledAll", End::KilledAll}),
    [](const testing::TestParamInfo<EndCase>& tested) { return std::string(tested.param.name); });

TEST(RoutinesControl, DefaultHandleAndEmptyRoutineAreInvalidAndHarmless) {
    Runtime runtime;
    const CoroutineHandle none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.IsRunning());
    EXPECT_EQ(Timing::KillCoroutines(none), 0);
    // An empty Routine has no coroutine to run, so starting it yields an invalid handle, like a
    // default one.
    EXPECT_FALSE(Timing::RunCoroutine(Routine{}).IsValid());
}

TEST(RoutinesControl, KillByTagTakesOnlyThatTag) {
    Runtime runtime;
    Frames a;
    Frames b;
    Frames untagged;
    for (int i = 0; i < 3; ++i) {
        Timing::RunCoroutine(EveryFrame(a), Segment::Update, "A");
    }
    // The B routines sit in two other segments, so the final kill of everything has to reach
    // beyond Update.
    Timing::RunCoroutine(EveryFrame(b), Segment::SlowUpdate, "B");
    Timing::RunCoroutine(EveryFrame(b), Segment::EndOfFrame, "B");
    Timing::RunCoroutine(EveryFrame(untagged));

    EXPECT_EQ(Timing::KillCoroutines("A"), 3);
    EXPECT_EQ(Timing::KillCoroutines("A"), 0);
    EXPECT_EQ(Timing::KillCoroutines("Missing"), 0);
    // Drops what the routines logged when they were started, leaving only what the next step adds.
    a.clear();
    untagged.clear();
    runtime.Step();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(untagged, (Frames{1}));
    // The two B routines and the untagged one are left, as the three A routines are already gone.
    EXPECT_EQ(Timing::KillCoroutines(), 3);
}

TEST(RoutinesControl, KillDestroysTheFrameSoNothingAfterTheYieldRuns) {
    Runtime runtime;
    bool destroyed = false;
    Frames steps;
    const CoroutineHandle handle = Timing::RunCoroutine(EveryFrameUntilDestroyed(destroyed, steps));
    runtime.Step();
    EXPECT_EQ(Timing::KillCoroutines(handle), 1);
    EXPECT_TRUE(destroyed) << "locals are destroyed at the kill";
    runtime.StepFrames(2);
    // Frame 0 comes from the start and frame 1 from the single step; the two frames after the kill
    // add nothing.
    EXPECT_EQ(steps, (Frames{0, 1}));
}

Routine KillSelfThenYield(const CoroutineHandle& self, bool& ranToYield, bool& ranAfterYield) {
    // The handle is assigned only after RunCoroutine returns, and the routine's first part runs
    // before that. Taking self by reference and yielding once lets the caller fill it in before it
    // is used below.
    co_yield Timing::WaitForOneFrame;
    // The kill counts at once and the handle stops running, yet this code carries on: a coroutine
    // that is executing cannot have its frame destroyed under it, so the end comes at the next
    // yield.
    EXPECT_EQ(Timing::KillCoroutines(self), 1);
    EXPECT_FALSE(Timing::IsRunning(self));
    EXPECT_EQ(Timing::KillCoroutines(self), 0);
    ranToYield = true;
    co_yield Timing::WaitForOneFrame;
    ranAfterYield = true;
}

TEST(RoutinesControl, RoutineKillingItselfRunsToItsNextYieldOnly) {
    Runtime runtime;
    CoroutineHandle self;
    bool ranToYield = false;
    bool ranAfterYield = false;
    self = Timing::RunCoroutine(KillSelfThenYield(self, ranToYield, ranAfterYield));
    runtime.StepFrames(3);
    EXPECT_TRUE(ranToYield);
    EXPECT_FALSE(ranAfterYield);
    EXPECT_FALSE(self.IsRunning());
}

// A routine whose teardown starts a replacement under the same tag.
struct RestartOnDestroy {
    int* restarts;
    // Runs inside KillCoroutines, when the killed routine's frame is destroyed, so a new routine
    // with the same tag appears while the kill is still under way. Its body is a plain RunFor
    // without this guard, so killing the replacement starts no further one.
    ~RestartOnDestroy() {
        ++*restarts;
        Timing::RunCoroutine(RunFor(10), Segment::Update, "Restarting");
    }
};

Routine RestartingRoutine(int& restarts) {
    // Lives in the coroutine frame from the first run on. The loop below never ends, so the guard
    // goes only when the frame is destroyed.
    const RestartOnDestroy guard{&restarts};
    for (;;) {
        co_yield Timing::WaitForOneFrame;
    }
}

TEST(RoutinesControl, KillByTagSparesRoutinesStartedByTheKilledOnesTeardown) {
    Runtime runtime;
    int restarts = 0;
    Timing::RunCoroutine(RestartingRoutine(restarts), Segment::Update, "Restarting");
    Timing::RunCoroutine(RestartingRoutine(restarts), Segment::Update, "Restarting");
    // Counts just the two original routines; a kill that also took in newcomers would return more
    // or leave none for the second call.
    EXPECT_EQ(Timing::KillCoroutines("Restarting"), 2);
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(Timing::KillCoroutines("Restarting"), 2) << "the two replacements survived the first kill";
}

// ---- pause and resume -------------------------------------------------------------------------

struct PauseCase {
    const char* name;
    // A negative value makes WaitOnce wait for one frame instead of a time.
    float waitSeconds;
    // Number of frames already stepped when the pause is made; 0 pauses before the first step.
    int pauseAfterFrame;
    int resumeAfterFrame;
    // Frame in which the routine is expected to go on after its wait.
    std::int64_t resumesAt;
};

Routine WaitOnce(float seconds, Frames& steps) {
    steps.push_back(Frame());
    co_yield seconds < 0.0f ? Timing::WaitForOneFrame : Timing::WaitForSeconds(seconds);
    steps.push_back(Frame());
}

class RoutinesPause : public testing::TestWithParam<PauseCase> {};

TEST_P(RoutinesPause, KeepsTheTimeLeftOfAWaitAcrossThePause) {
    const PauseCase& c = GetParam();
    Runtime runtime;
    Frames steps;
    const CoroutineHandle handle = Timing::RunCoroutine(WaitOnce(c.waitSeconds, steps));
    // Stops as soon as the second entry is logged; the cap of 240 frames makes a wait that never
    // ends fail at the size check instead of looping forever.
    for (int frame = 1; frame <= 240 && steps.size() < 2; ++frame) {
        if (frame - 1 == c.pauseAfterFrame) {
            EXPECT_EQ(Timing::PauseCoroutines(handle), 1);
            EXPECT_EQ(Timing::PauseCoroutines(handle), 0) << "already paused";
            EXPECT_TRUE(Timing::IsAliveAndPaused(handle));
            EXPECT_TRUE(handle.IsAliveAndPaused());
            // A paused routine still counts as running; only its progress is held.
            EXPECT_TRUE(Timing::IsRunning(handle));
        }
        if (frame - 1 == c.resumeAfterFrame) {
            EXPECT_EQ(Timing::ResumeCoroutines(handle), 1);
            EXPECT_FALSE(Timing::IsAliveAndPaused(handle));
        }
        runtime.Step();
    }
    ASSERT_EQ(steps.size(), 2u);
    // ShortWait, for example: 0.26 s is 15.6 frames, and pausing after 10 leaves 5.6. Resumed
    // after frame 70, it is due at 75.6 and so goes on in frame 76. OneFrame, resumed after frame
    // 5, goes on in frame 6.
    EXPECT_EQ(steps[1], c.resumesAt);
}

// Frames are 1/60 s. 1.01 s paused at 0.5 s keeps 0.51 s: resumed at 130/60 s it ends at frame 161.
INSTANTIATE_TEST_SUITE_P(Routines, RoutinesPause,
                         testing::Values(PauseCase{"LongWait", 1.01f, 30, 130, 161},
                                         PauseCase{"ShortWait", 0.26f, 10, 70, 76},
                                         PauseCase{"OneFrame", -1.0f, 0, 5, 6}),
                         [](const testing::TestParamInfo<PauseCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST(RoutinesControl, PauseAndResumeByTagAndAllCountChangedRoutines) {
    Runtime runtime;
    Frames tagged;
    Frames other;
    const CoroutineHandle first = Timing::RunCoroutine(EveryFrame(tagged), Segment::Update, "Group");
    Timing::RunCoroutine(EveryFrame(tagged), Segment::EndOfFrame, "Group");
    Timing::RunCoroutine(EveryFrame(other));

    EXPECT_EQ(Timing::PauseCoroutines(first), 1);
    EXPECT_EQ(Timing::PauseCoroutines("Group"), 1) << "the first was already paused";
    tagged.clear();
    other.clear();
    runtime.StepFrames(2);
    EXPECT_TRUE(tagged.empty());
    EXPECT_EQ(other, (Frames{1, 2}));

    // Both Group routines are paused already, so only the untagged one changes.
    EXPECT_EQ(Timing::PauseCoroutines(), 1);
    EXPECT_EQ(Timing::ResumeCoroutines("Group"), 2);
    // Group was resumed just before, which leaves one routine for this call and none for the next.
    EXPECT_EQ(Timing::ResumeCoroutines(), 1);
    EXPECT_EQ(Timing::ResumeCoroutines(), 0);
    runtime.Step();
    // One entry from each of the two segments; the frames missed during the pause are not made up
    // for.
    EXPECT_EQ(tagged, (Frames{3, 3}));
}

Routine WaitUntilDoneOf(const CoroutineHandle& target, Frames& resumed) {
    co_yield Timing::WaitUntilDone(target);
    resumed.push_back(Frame());
}

TEST(RoutinesControl, PausedWaiterStaysPutWhenItsTargetEnds) {
    Runtime runtime;
    Frames resumed;
    const CoroutineHandle target = Timing::RunCoroutine(RunFor(2));
    const CoroutineHandle waiter = Timing::RunCoroutine(WaitUntilDoneOf(target, resumed));
    Timing::PauseCoroutines(waiter);
    // The target is done by frame 2, so the waiter's condition is met while it is paused, and it
    // must still log nothing.
    runtime.StepFrames(4);
    EXPECT_FALSE(target.IsRunning());
    EXPECT_TRUE(resumed.empty());
    Timing::ResumeCoroutines(waiter);
    runtime.Step();
    // Resuming does not run the waiter on the spot: after four frames it goes on in the next step,
    // frame 5.
    EXPECT_EQ(resumed, (Frames{5}));
}

}  // namespace
