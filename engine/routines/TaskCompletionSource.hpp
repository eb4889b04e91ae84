#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Exceptions.hpp"
#include "engine/routines/Task.hpp"

namespace Engine {

// The writing side of one task: the first of SetResult / SetException / SetCanceled ends it. The
// Set* calls throw InvalidOperationException when the task has already ended; the TrySet* calls
// answer false instead. Copies share the task, so a source may be handed to a callback or a
// routine; any thread may end it.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<TaskState<T>>()) {}

    Engine::Task<T> Task() const { return Engine::Task<T>(state_); }

    template <class... Value>
    bool TrySetResult(Value&&... value) const {
        return state_->TrySetResult(std::forward<Value>(value)...);
    }
    bool TrySetException(std::exception_ptr exception) const {
        return state_->TrySetException(std::move(exception));
    }
    bool TrySetCanceled() const { return state_->TrySetCanceled(); }

    template <class... Value>
    void SetResult(Value&&... value) const {
        ThrowIfEnded(TrySetResult(std::forward<Value>(value)...));
    }
    void SetException(std::exception_ptr exception) const {
        ThrowIfEnded(TrySetException(std::move(exception)));
    }
    void SetCanceled() const { ThrowIfEnded(TrySetCanceled()); }

private:
    template <class>
    friend class TaskDetail::PromiseBase;

    static Engine::Task<T> Wrap(std::shared_ptr<TaskState<T>> state) {
        return Engine::Task<T>(std::move(state));
    }

    static void ThrowIfEnded(bool changed) {
        if (!changed) {
            throw InvalidOperationException(
                "An attempt was made to transition a task to a final state when it had already completed.");
        }
    }

    std::shared_ptr<TaskState<T>> state_;
};

}  // namespace Engine
