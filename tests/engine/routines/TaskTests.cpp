/*
 * Checks how tasks end and where a coroutine awaiting one goes on. A TaskCompletionSource ends the
 * task by hand, from the test or another thread, while small coroutines await it and note their
 * progress in a record. A coroutine suspended on the main thread goes on during the runtime's next
 * step; one suspended on a pool thread goes on in the pool. Results, exceptions and cancellation
 * all pass through the await into the awaiting coroutine's own task.
 */
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/routines/Task.hpp"
#include "engine/routines/TaskCompletionSource.hpp"
#include "engine/routines/ThreadPool.hpp"

using namespace Engine;

namespace {

// Where and with what an awaiting coroutine went on; owned by the test, outliving the coroutine.
struct Resumed {
    std::thread::id thread;
    int value = 0;
    // Stays false when the await throws, as the lines after it are then skipped.
    bool resumed = false;
};

// Returns double the awaited value, so the outer task's result can be told from the inner one.
Task<int> AwaitAndRecord(Task<int> awaited, Resumed& record) {
    record.value = co_await awaited;
    record.thread = std::this_thread::get_id();
    record.resumed = true;
    co_return record.value * 2;
}

Task<void> AwaitOnThePool(Task<int> awaited, Resumed& record) {
    // Moves the coroutine to a pool thread, so the await below is no longer made on the main
    // thread.
    co_await ThreadPool::Shared()->Schedule();
    record.value = co_await awaited;
    record.thread = std::this_thread::get_id();
    record.resumed = true;
}

TEST(Task, CompletedOnAnotherThreadGoesOnOnTheMainThreadAtTheFramesDrain) {
    Runtime runtime;
    const TaskCompletionSource<int> source;
    Resumed record;
    const Task<int> awaiting = AwaitAndRecord(source.Task(), record);
    // The lambda's copy of the source ends the same task. Joining at once makes sure the result is
    // set before the checks below.
    std::jthread([source] { source.SetResult(21); }).join();
    EXPECT_TRUE(source.Task().IsCompletedSuccessfully());
    // The task is complete, but its continuation waits in a queue until the main thread steps a
    // frame.
    EXPECT_FALSE(record.resumed);
    runtime.Step();
    ASSERT_TRUE(record.resumed);
    EXPECT_EQ(record.thread, std::this_thread::get_id());
    EXPECT_EQ(awaiting.Result(), 42);
}

TEST(Task, AlreadyCompletedTaskIsAwaitedWithoutSuspending) {
    Runtime runtime;
    const TaskCompletionSource<int> source;
    source.SetResult(5);
    Resumed record;
    const Task<int> awaiting = AwaitAndRecord(source.Task(), record);
    // Holds without any Step, so the coroutine ran to its end inside the call.
    EXPECT_TRUE(record.resumed);
    EXPECT_EQ(awaiting.Result(), 10);
}

TEST(Task, FailureIsRethrownToTheAwaiterAndFaultsItsTask) {
    Runtime runtime;
    const TaskCompletionSource<int> source;
    Resumed record;
    const Task<int> awaiting = AwaitAndRecord(source.Task(), record);
    source.SetException(std::make_exception_ptr(std::runtime_error("disk gone")));
    runtime.Step();
    EXPECT_FALSE(record.resumed);
    EXPECT_TRUE(awaiting.IsFaulted());
    try {
        // Result throws the stored exception with its original type and text.
        awaiting.Result();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "disk gone");
    }
}

TEST(Task, CancellationReachesTheAwaiterAndCancelsItsTask) {
    Runtime runtime;
    const TaskCompletionSource<int> source;
    Resumed record;
    const Task<int> awaiting = AwaitAndRecord(source.Task(), record);
    source.SetCanceled();
    runtime.Step();
    EXPECT_FALSE(record.resumed);
    EXPECT_TRUE(awaiting.IsCanceled());
    EXPECT_THROW(awaiting.Result(), TaskCanceledException);
}

// The first ending stands: the Try forms report a later attempt with false, the others throw, and
// the result remains 1.
TEST(Task, EndsOnceAndASecondSetIsRefused) {
    const TaskCompletionSource<int> source;
    source.SetResult(1);
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetException(std::make_exception_ptr(std::runtime_error("late"))),
                 InvalidOperationException);
    EXPECT_THROW(source.SetCanceled(), InvalidOperationException);
    EXPECT_EQ(source.Task().Result(), 1);
}

TEST(Task, AwaitedOffTheMainThreadGoesOnInThePool) {
    Runtime runtime;
    const TaskCompletionSource<int> source;
    Resumed record;
    const Task<void> awaiting = AwaitOnThePool(source.Task(), record);
    // May come before or after the coroutine awaits; in both orders it goes on in the pool.
    source.SetResult(3);
    // Blocks until the coroutine is done, so the record can be read afterwards. No frame is
    // stepped, so a continuation bound for the main thread would leave this waiting forever.
    awaiting.Result();
    EXPECT_TRUE(record.resumed);
    EXPECT_EQ(record.value, 3);
    EXPECT_NE(record.thread, std::this_thread::get_id());
}

TEST(Task, ResultBlocksUntilAnotherThreadEndsTheTask) {
    const TaskCompletionSource<std::string> source;
    // Whether the setter runs before or after Result is called, the value arrives; the jthread
    // joins when the test ends.
    std::jthread setter([source] { source.SetResult("ready"); });
    EXPECT_EQ(source.Task().Result(), "ready");
}

TEST(Task, AContinuationLeftWhenTheRuntimeEndsCancelsItsTask) {
    const TaskCompletionSource<int> source;
    Resumed record;
    Task<int> awaiting;
    {
        Runtime runtime;
        awaiting = AwaitAndRecord(source.Task(), record);
        // Queues the continuation, but the runtime is destroyed before a step could run it. The
        // awaiting task then ends as cancelled, so nobody blocks on it for good.
        source.SetResult(1);
    }
    EXPECT_FALSE(record.resumed);
    EXPECT_TRUE(awaiting.IsCanceled());
}

TEST(Task, ACoroutineThatThrowsCancellationEndsCancelledNotFaulted) {
    const auto cancelling = []() -> Task<void> {
        throw TaskCanceledException();
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call itself and not be stored in the returned task.
        co_return;
    };
    EXPECT_TRUE(cancelling().IsCanceled());
}

}  // namespace
