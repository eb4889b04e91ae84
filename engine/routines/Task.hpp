#pragma once

// Our own code: Debian packages no coroutine task type that hands continuations to a frame loop.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/MainThreadQueue.hpp"
#include "engine/routines/TaskCanceledException.hpp"
#include "engine/routines/TaskStateBase.hpp"
#include "engine/routines/ThreadPool.hpp"

namespace Engine {

template <class T>
class TaskCompletionSource;

// The state of a task with its value (none for Task<void>).
template <class T>
class TaskState final : public TaskStateBase {
public:
    template <class... Value>
    bool TrySetResult(Value&&... value) {
        return TryComplete([&] { value_.emplace(std::forward<Value>(value)...); });
    }

    // Waits for the end; the value, the failure rethrown, or TaskCanceledException.
    decltype(auto) Get() const {
        ThrowIfNotCompletedSuccessfully();
        if constexpr (!std::is_void_v<T>) {
            return static_cast<const T&>(*value_);
        }
    }

private:
    struct Nothing {};
    // Written once under the state's lock, before the end is published.
    std::optional<std::conditional_t<std::is_void_v<T>, Nothing, T>> value_;
};

// An asynchronous result that ends completed (with a value of T), faulted (with an exception) or
// cancelled. Copies share one state. A Task comes from a TaskCompletionSource or from a coroutine
// returning Task<T>, which runs at once up to its first co_await of an unfinished task:
//
//   Task<int> LoadCount(Task<std::string> text) {
//       const std::string read = co_await text;   // goes on where the awaiting thread does
//       co_return static_cast<int>(read.size());
//   }
//
// `co_await task` goes on at once when the task has ended; otherwise, awaited on a Runtime's thread
// it goes on in that Runtime's main-thread queue (drained once a frame), awaited anywhere else on
// the thread pool. It gives the value, or rethrows the failure, or throws TaskCanceledException.
// A coroutine that lets TaskCanceledException escape ends cancelled, any other exception faulted.
template <class T = void>
class Task {
public:
    using State = TaskState<T>;
    class promise_type;

    Task() = default;

    TaskStatus Status() const { return state_->Status(); }
    bool IsCompleted() const { return state_->IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return state_->Exception(); }
    // Blocks until the end. On the main thread, only for tasks that do not need the main thread.
    void Wait() const { state_->Wait(); }
    // Blocks until the end, then the value (nothing for Task<void>), the failure or
    // TaskCanceledException.
    decltype(auto) Result() const { return state_->Get(); }

    const std::shared_ptr<State>& SharedState() const { return state_; }
    explicit operator bool() const { return static_cast<bool>(state_); }

    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const { return state->IsCompleted(); }
            bool await_suspend(std::coroutine_handle<> continuation) const {
                std::shared_ptr<Executor> executor = MainThreadQueue::ForThisThread();
                if (executor == nullptr) {
                    executor = ThreadPool::Shared();
                }
                return state->AddContinuation(std::move(executor), continuation);
            }
            decltype(auto) await_resume() const {
                if constexpr (std::is_void_v<T>) {
                    state->Get();
                } else {
                    return T(state->Get());
                }
            }
        };
        return Awaiter{state_};
    }

private:
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

namespace TaskDetail {

// The part of a task coroutine's promise that does not depend on T.
template <class T>
class PromiseBase {
public:
    Task<T> get_return_object();
    // Runs up to the first suspension inside the call, like any other function.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    // The frame goes at once; the task's state, shared with its Task objects, stays.
    std::suspend_never final_suspend() const noexcept { return {}; }

    void unhandled_exception() {
        try {
            throw;
        } catch (const TaskCanceledException&) {
            state_->TrySetCanceled();
        } catch (...) {
            state_->TrySetException(std::current_exception());
        }
    }

protected:
    PromiseBase() = default;
    // A frame destroyed before it finished (its queue or pool ended) cancels its task, so nothing
    // waits for it for ever.
    ~PromiseBase() { state_->TrySetCanceled(); }

    std::shared_ptr<TaskState<T>> state_ = std::make_shared<TaskState<T>>();
};

}  // namespace TaskDetail

template <class T>
class Task<T>::promise_type : public TaskDetail::PromiseBase<T> {
public:
    template <class Value>
    void return_value(Value&& value) {
        this->state_->TrySetResult(std::forward<Value>(value));
    }
};

template <>
class Task<void>::promise_type : public TaskDetail::PromiseBase<void> {
public:
    void return_void() { this->state_->TrySetResult(); }
};

template <class T>
Task<T> TaskDetail::PromiseBase<T>::get_return_object() {
    return TaskCompletionSource<T>::Wrap(state_);
}

}  // namespace Engine

#include "engine/routines/TaskCompletionSource.hpp"
