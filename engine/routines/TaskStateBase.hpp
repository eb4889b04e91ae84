#pragma once

#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Executor.hpp"

namespace Engine {

enum class TaskStatus : std::uint8_t { Running, RanToCompletion, Faulted, Canceled };

// The shared state of one task, apart from its value: how it ended, its failure, and the coroutines
// waiting for it. Safe to use from any thread. It ends once; the first of the Try* transitions wins
// and the rest answer false.
//
// Waiting coroutines are never resumed on the thread that ends the task: each goes to the executor
// it named when it suspended (the main thread's queue, or the pool), so ending a task runs no
// awaiting code, whatever thread ends it and whatever it is doing (a routine's destructor, say).
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    TaskStatus Status() const;
    // Ended in any of the three ways.
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    std::exception_ptr Exception() const;

    bool TrySetException(std::exception_ptr exception);
    bool TrySetCanceled();

    // Blocks the calling thread until the task has ended.
    void Wait() const;

    // Queues `continuation` to be posted to `executor` when the task ends; false when it has already
    // ended (nothing is queued and the caller goes straight on).
    bool AddContinuation(std::shared_ptr<Executor> executor, std::coroutine_handle<> continuation);

protected:
    ~TaskStateBase() = default;

    // Runs `store` (which writes the value) and ends the task as completed, unless it has ended.
    template <class Store>
    bool TryComplete(Store&& store) {
        std::unique_lock lock(mutex_);
        if (status_ != TaskStatus::Running) {
            return false;
        }
        store();
        return End(lock, TaskStatus::RanToCompletion);
    }

    // Rethrows the failure, or throws TaskCanceledException; returns when the task completed.
    void ThrowIfNotCompletedSuccessfully() const;

private:
    struct Continuation {
        std::shared_ptr<Executor> executor;
        std::coroutine_handle<> frame;
    };

    bool End(std::unique_lock<std::mutex>& lock, TaskStatus status);

    mutable std::mutex mutex_;
    mutable std::condition_variable ended_;
    TaskStatus status_ = TaskStatus::Running;
    std::exception_ptr exception_;
    std::vector<Continuation> continuations_;
};

}  // namespace Engine
