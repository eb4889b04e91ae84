#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/routines/Task.hpp"
#include "engine/routines/ThreadPool.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/routines/WaitForCondition.hpp"

namespace VeltranUtils::Behaviour {

// A task a routine can wait for. A routine yields Current(), a wait-until that holds it while the
// watched task runs and lets it go on in the tick the task is seen ended, however it ended; it then
// reads WrappedTask or Result. Built on a task without a value, it watches that task and
// WrappedTask is a pool task that ends with T{} once that one completes (or as it ended).
template <class T>
class RoutineWithTask {
public:
    // Holds until the watched task has ended; copies watch the same task.
    struct TaskEnded {
        std::shared_ptr<const Engine::TaskStateBase> watched;
        bool operator()() const { return watched->IsCompleted(); }
    };
    using CoreRoutine = Engine::WaitForCondition<TaskEnded>;

    explicit RoutineWithTask(Engine::Task<T> task)
        : WrappedTask(std::move(task)),
          _coreRoutine(Engine::Timing::WaitUntilTrue(TaskEnded{WrappedTask.SharedState()})) {}

    explicit RoutineWithTask(const Engine::Task<void>& task) requires(!std::is_void_v<T>)
        : WrappedTask(DefaultWhenDone(task)),
          _coreRoutine(Engine::Timing::WaitUntilTrue(TaskEnded{task.SharedState()})) {}

    // The wait-until semantics: true (keep waiting) while the watched task runs.
    bool MoveNext() const { return !_coreRoutine.condition(); }
    const CoreRoutine& Current() const { return _coreRoutine; }
    // A wait-until has nothing to rewind: it always watches the same task.
    void Reset() const {}

    // Blocks until WrappedTask ends; its value, or its failure rethrown, or TaskCanceledException.
    T Result() const { return WrappedTask.Result(); }

    Engine::Task<T> WrappedTask;

private:
    static Engine::Task<T> DefaultWhenDone(Engine::Task<void> task) {
        co_await Engine::ThreadPool::Shared()->Schedule();
        co_await task;
        co_return T{};
    }

    CoreRoutine _coreRoutine;
};

}  // namespace VeltranUtils::Behaviour
