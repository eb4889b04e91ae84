/*
 * Checks the bridge between frame-stepped routines and tasks, in both directions. A routine can be
 * started as a task that completes, faults or is cancelled as the routine ends, throws or is
 * killed; a function that takes a callback can be turned into a task; and a task can be wrapped in
 * a holder that a routine waits on. Nothing moves by itself: the tests step the runtime frame by
 * frame and look at the task or routine between steps. Some tasks are completed from a second
 * thread, which is joined before the result is checked.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>

#include <gtest/gtest.h>

#include "engine/core/Component.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/routines/Task.hpp"
#include "engine/routines/TaskCompletionSource.hpp"
#include "engine/routines/Timing.hpp"
#include "game/utils/RoutineTaskHelper.hpp"

using namespace Engine;
using VeltranUtils::Behaviour::RoutineTaskHelper;
using VeltranUtils::Behaviour::RoutineWithTask;

namespace {

class Owner : public Component {};

// Yields once per frame counted, so it takes one more step than the count to reach its end; with 0
// it ends in its first step without waiting.
Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
        co_yield Timing::WaitForOneFrame;
    }
}

// The yield comes first so that the exception leaves a routine already under way and not the call
// that starts it.
Routine ThrowsOnSecondStep() {
    co_yield Timing::WaitForOneFrame;
    throw std::runtime_error("routine broke");
}

// Awaits `task` on the main thread and records where the code after the await ran.
Task<void> AwaitOnMain(Task<void> task, std::thread::id& where) {
    co_await task;
    where = std::this_thread::get_id();
}

// Steps until the task ends, at most `limit` frames; the number of frames it took.
int StepUntilEnded(Runtime& runtime, const Task<void>& task, int limit = 30) {
    int frames = 0;
    // The limit keeps a task that does not end from hanging the run; the caller's check on the
    // task then fails instead.
    while (!task.IsCompleted() && frames < limit) {
        runtime.Step();
        ++frames;
    }
    return frames;
}

// The test framework builds this fixture anew for each test, so routines and objects left over
// from one do not reach the next.
class RoutineTaskHelperTest : public testing::Test {
protected:
    Runtime runtime;
    LogCapture log;
};

// ---- tasks waiting for routines ---------------------------------------------------------------------

TEST_F(RoutineTaskHelperTest, TaskEndsWhenTheRoutineHasRunToItsEndAndGoesOnOnTheMainThread) {
    // Starting already runs the first step, up to the first wait. The three waits are then used up
    // by three frames, which is why the task is still open after two.
    const Task<void> task = RoutineTaskHelper::StartRoutineAsync(Frames(3));
    std::thread::id where;
    const Task<void> awaiting = AwaitOnMain(task, where);
    runtime.StepFrames(2);
    EXPECT_FALSE(task.IsCompleted());
    runtime.Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // The code after the await may need further frames of its own, so stepping goes on until the
    // awaiting task has ended as well.
    StepUntilEnded(runtime, awaiting);
    EXPECT_TRUE(awaiting.IsCompletedSuccessfully());
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(RoutineTaskHelperTest, RoutineEndingInItsFirstStepGivesACompletedTask) {
    EXPECT_TRUE(RoutineTaskHelper::StartRoutineAsync(Frames(0)).IsCompletedSuccessfully());
}

TEST_F(RoutineTaskHelperTest, RoutineThatThrowsFaultsTheTaskWithItsException) {
    const Task<void> task = RoutineTaskHelper::StartRoutineAsync(ThrowsOnSecondStep());
    StepUntilEnded(runtime, task);
    ASSERT_TRUE(task.IsFaulted());
    try {
        // Reading the result of a faulted task throws the routine's own exception, with its type
        // and message kept.
        task.Result();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "routine broke");
    }
}

TEST_F(RoutineTaskHelperTest, RoutineKilledWhileATaskWaitsCancelsTheTask) {
    const Task<void> task = RoutineTaskHelper::StartRoutineAsync(Frames(100));
    runtime.Step();
    // Called without a handle, this kills whatever is running, including the routine behind the
    // task. The task must end as cancelled, or whoever awaits it would wait for ever.
    Timing::KillCoroutines();
    StepUntilEnded(runtime, task);
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(RoutineTaskHelperTest, RoutineOnAComponentIsKilledWithItAndCancelsTheTask) {
    GameObject& object = GameObject::Create("Holder");
    Owner& owner = object.AddComponent<Owner>();
    const Task<void> task = RoutineTaskHelper::StartRoutineAsync(owner, Frames(100));
    runtime.Step();
    Destroy(object);
    StepUntilEnded(runtime, task);
    EXPECT_TRUE(task.IsCanceled());
    // A count of 0 shows that destroying the object has already removed the routine, leaving none
    // to kill.
    EXPECT_EQ(Timing::KillCoroutines(), 0);
}

TEST_F(RoutineTaskHelperTest, RoutineOnAComponentStopsWhenItsObjectIsDeactivated) {
    GameObject& object = GameObject::Create("Holder");
    Owner& owner = object.AddComponent<Owner>();
    const Task<void> task = RoutineTaskHelper::StartRoutineAsync(owner, Frames(100));
    runtime.Step();
    // Deactivating is enough to stop the routine; the object still exists and the task is
    // cancelled all the same.
    object.SetActive(false);
    StepUntilEnded(runtime, task);
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(RoutineTaskHelperTest, RoutineOnALiveComponentCompletesTheTask) {
    GameObject& object = GameObject::Create("Holder");
    Owner& owner = object.AddComponent<Owner>();
    const Task<void> task = RoutineTaskHelper::StartRoutineAsync(owner, Frames(2));
    StepUntilEnded(runtime, task);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(RoutineTaskHelperTest, InactiveComponentCannotStartARoutineAndTheTaskFaults) {
    GameObject& object = GameObject::Create("Asleep");
    Owner& owner = object.AddComponent<Owner>();
    object.SetActive(false);
    // The refusal is stored in the task and not thrown from this call, so the caller meets it when
    // it reads the result.
    const Task<void> task = RoutineTaskHelper::StartRoutineAsync(owner, Frames(1));
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), InvalidOperationException);
}

TEST_F(RoutineTaskHelperTest, TimedWaitOnAComponentEndsWhenTheSegmentClockReachesIt) {
    GameObject& object = GameObject::Create("Holder");
    Owner& owner = object.AddComponent<Owner>();
    // Frames are 1/60 s: 0.26 s is reached in the 16th frame.
    const Task<void> task = RoutineTaskHelper::StartRoutineAsync(owner, Timing::WaitForSeconds(0.26f));
    // Fifteen frames make 0.25 s, still short of 0.26; the next one brings the clock to about
    // 0.267 s.
    runtime.StepFrames(15);
    EXPECT_FALSE(task.IsCompleted());
    runtime.Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(RoutineTaskHelperTest, ConditionWaitOnAComponentEndsInTheFrameTheConditionHolds) {
    GameObject& object = GameObject::Create("Holder");
    Owner& owner = object.AddComponent<Owner>();
    // Captured by reference in the condition, so it has to live as long as the routine may still
    // test it.
    bool ready = false;
    const Task<void> task =
        RoutineTaskHelper::StartRoutineAsync(owner, Timing::WaitUntilTrue([&ready] { return ready; }));
    runtime.StepFrames(3);
    EXPECT_FALSE(task.IsCompleted());
    ready = true;
    runtime.Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(RoutineTaskHelperTest, EmptyRoutineLeavesAnAlreadySetSourceAlone) {
    const TaskCompletionSource<void> source;
    // The source is settled before the routine starts. When the routine finishes its wait and
    // comes to report the end, it must neither throw nor turn the cancelled task into a completed
    // one.
    source.SetCanceled();
    Timing::RunCoroutine(RoutineTaskHelper::EmptyRoutine(Timing::WaitForOneFrame, source));
    runtime.StepFrames(2);
    EXPECT_TRUE(source.Task().IsCanceled());
}

// ---- callbacks as tasks ----------------------------------------------------------------------------

TEST_F(RoutineTaskHelperTest, AsAsyncWithASynchronousCallbackReturnsACompletedTask) {
    const Task<int> task =
        RoutineTaskHelper::AsAsync<int>([](const std::function<void(int)>& done) { done(7); });
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 7);
}

// The callback is stored and outlives the call that handed it out, so the task stays open until it
// is called, on whichever thread that happens.
TEST_F(RoutineTaskHelperTest, AsAsyncCallbackCalledLaterFromAnotherThreadEndsTheTaskThen) {
    std::function<void(std::string)> later;
    const Task<std::string> task = RoutineTaskHelper::AsAsync<std::string>(
        [&later](std::function<void(std::string)> done) { later = std::move(done); });
    EXPECT_FALSE(task.IsCompleted());
    // The join makes sure the callback has returned before the result is read; no frame is stepped
    // in between.
    std::jthread([&later] { later("loaded"); }).join();
    EXPECT_EQ(task.Result(), "loaded");
}

TEST_F(RoutineTaskHelperTest, AsAsyncSecondCallbackCallFailsItsCaller) {
    std::function<void(int)> callback;
    // The first call comes from inside the target and settles the task with 1.
    const Task<int> task = RoutineTaskHelper::AsAsync<int>([&callback](std::function<void(int)> done) {
        callback = std::move(done);
        callback(1);
    });
    // A task can be settled only once, so the second call throws at its caller and the stored
    // value stays 1.
    EXPECT_THROW(callback(2), InvalidOperationException);
    EXPECT_EQ(task.Result(), 1);
}

TEST_F(RoutineTaskHelperTest, AsAsyncTargetThatThrowsFaultsTheTask) {
    const Task<int> task = RoutineTaskHelper::AsAsync<int>(
        [](const std::function<void(int)>&) { throw std::runtime_error("no network"); });
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

// ---- routines waiting for tasks ----------------------------------------------------------------------

Routine WaitAndRead(RoutineWithTask<int> holder, int& read, bool& canceled) {
    // Waits until the wrapped task has ended in one way or another; how it ended is looked at only
    // afterwards.
    co_yield holder.Current();
    // Asked before the result is read, since reading the result of a cancelled task throws.
    if (holder.WrappedTask.IsCanceled()) {
        canceled = true;
        co_return;
    }
    read = holder.Result();
}

TEST_F(RoutineTaskHelperTest, RoutineWaitsForATaskCompletedOnAnotherThreadAndReadsItsValue) {
    const TaskCompletionSource<int> source;
    // The routine writes to this and the flag below through references, so both must outlive it.
    int read = 0;
    bool canceled = false;
    const CoroutineHandle waiting =
        Timing::RunCoroutine(WaitAndRead(RoutineTaskHelper::AsRoutine(source.Task()), read, canceled));
    runtime.StepFrames(2);
    EXPECT_TRUE(Timing::IsRunning(waiting));
    // The source is captured by copy, and the copy settles the same task as the original. After
    // the join a single frame is enough for the routine to notice and finish.
    std::jthread([source] { source.SetResult(99); }).join();
    runtime.Step();
    EXPECT_FALSE(Timing::IsRunning(waiting));
    EXPECT_EQ(read, 99);
}

TEST_F(RoutineTaskHelperTest, TaskCancelledWhileARoutineWaitsLetsTheRoutineGoOnAndSeeIt) {
    const TaskCompletionSource<int> source;
    int read = 0;
    bool canceled = false;
    const CoroutineHandle waiting =
        Timing::RunCoroutine(WaitAndRead(RoutineTaskHelper::AsRoutine(source.Task()), read, canceled));
    runtime.Step();
    source.SetCanceled();
    // Cancelling resumes the waiting routine like a completion would; the routine itself is not
    // killed and gets to set its flag.
    runtime.Step();
    EXPECT_FALSE(Timing::IsRunning(waiting));
    EXPECT_TRUE(canceled);
}

TEST_F(RoutineTaskHelperTest, RoutineKilledWhileWaitingLeavesTheTaskToEndSafely) {
    const TaskCompletionSource<int> source;
    int read = 0;
    bool canceled = false;
    const CoroutineHandle waiting =
        Timing::RunCoroutine(WaitAndRead(RoutineTaskHelper::AsRoutine(source.Task()), read, canceled));
    EXPECT_EQ(Timing::KillCoroutines(waiting), 1);
    // Completing the task after its waiter is gone must reach no dead routine: the value arrives
    // in the task, while read stays 0.
    source.SetResult(4);
    runtime.Step();
    EXPECT_EQ(read, 0);
    EXPECT_EQ(source.Task().Result(), 4);
}

TEST_F(RoutineTaskHelperTest, HolderOnACancelledTaskStopsAtOnceAndOnAFaultedOnePassesTheFailureOn) {
    const TaskCompletionSource<int> canceled;
    canceled.SetCanceled();
    // False means that there is nothing to wait for, so a routine stepping this holder would go on
    // at once.
    EXPECT_FALSE(RoutineTaskHelper::AsRoutine(canceled.Task()).MoveNext());

    const TaskCompletionSource<int> faulted;
    faulted.SetException(std::make_exception_ptr(std::out_of_range("bad index")));
    const RoutineWithTask<int> holder = RoutineTaskHelper::AsRoutine(faulted.Task());
    EXPECT_FALSE(holder.MoveNext());
    // Waiting on the holder ends quietly for a faulted task; the failure comes out only when the
    // result is asked for.
    EXPECT_THROW(holder.Result(), std::out_of_range);

    const TaskCompletionSource<int> running;
    EXPECT_TRUE(RoutineTaskHelper::AsRoutine(running.Task()).MoveNext());
}

// No frame is stepped here: the holder follows the given task directly, changing from true to
// false once the source is set.
TEST_F(RoutineTaskHelperTest, HolderOfATaskWithoutValueEndsOnThePoolAsTheGivenTaskEnded) {
    const TaskCompletionSource<void> completed;
    const auto done = RoutineTaskHelper::AsRoutine(completed.Task());
    EXPECT_TRUE(done.MoveNext());
    completed.SetResult();
    EXPECT_FALSE(done.MoveNext());
    // A task without a value still gives the holder something to return, a default-made object.
    EXPECT_EQ(done.Result(), RoutineTaskHelper::Object{});

    const TaskCompletionSource<void> faulted;
    const auto failed = RoutineTaskHelper::AsRoutine(faulted.Task());
    faulted.SetException(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_THROW(failed.Result(), std::runtime_error);

    const TaskCompletionSource<void> canceled;
    const auto stopped = RoutineTaskHelper::AsRoutine(canceled.Task());
    canceled.SetCanceled();
    EXPECT_FALSE(stopped.MoveNext());
    // Unlike the stopped wait, which ends without complaint, reading the result reports the
    // cancellation as an exception.
    EXPECT_THROW(stopped.Result(), TaskCanceledException);
}

}  // namespace
