/*
 * Moves a task from Running to one final status under its mutex, then wakes whatever waits for it.
 * A transition checks the status and passes its held lock to End, which publishes the status,
 * takes the waiting coroutines and posts them once the lock is released.
 */
#include "engine/routines/TaskStateBase.hpp"

#include <utility>

#include "engine/routines/TaskCanceledException.hpp"

namespace Engine {

TaskStatus TaskStateBase::Status() const {
    const std::lock_guard lock(mutex_);
    return status_;
}

std::exception_ptr TaskStateBase::Exception() const {
    const std::lock_guard lock(mutex_);
    return exception_;
}

bool TaskStateBase::TrySetException(std::exception_ptr exception) {
    std::unique_lock lock(mutex_);
    if (status_ != TaskStatus::Running) {
        return false;
    }
    exception_ = std::move(exception);
    return End(lock, TaskStatus::Faulted);
}

bool TaskStateBase::TrySetCanceled() {
    std::unique_lock lock(mutex_);
    if (status_ != TaskStatus::Running) {
        return false;
    }
    return End(lock, TaskStatus::Canceled);
}

void TaskStateBase::Wait() const {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return status_ != TaskStatus::Running; });
}

bool TaskStateBase::AddContinuation(std::shared_ptr<Executor> executor,
                                    std::coroutine_handle<> continuation) {
    // End changes the status and takes the list under this same mutex, so a continuation is either
    // in that list or refused here, and cannot be missed in between.
    const std::lock_guard lock(mutex_);
    if (status_ != TaskStatus::Running) {
        return false;
    }
    continuations_.push_back({std::move(executor), continuation});
    return true;
}

void TaskStateBase::ThrowIfNotCompletedSuccessfully() const {
    Wait();
    // A final status does not change again, so releasing the lock between Wait and this check is
    // harmless.
    const std::lock_guard lock(mutex_);
    if (status_ == TaskStatus::Faulted) {
        std::rethrow_exception(exception_);
    }
    if (status_ == TaskStatus::Canceled) {
        throw TaskCanceledException();
    }
}

bool TaskStateBase::End(std::unique_lock<std::mutex>& lock, TaskStatus status) {
    status_ = status;
    std::vector<Continuation> waiting = std::move(continuations_);
    // Posting happens unlocked because Post may destroy a frame on the spot, as a stopped
    // ThreadPool does, and the destructors this runs could come back to this state.
    lock.unlock();
    ended_.notify_all();
    for (Continuation& continuation : waiting) {
        continuation.executor->Post(continuation.frame);
    }
    return true;
}

}  // namespace Engine
