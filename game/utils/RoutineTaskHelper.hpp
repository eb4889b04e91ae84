#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/routines/Task.hpp"
#include "engine/routines/TaskCompletionSource.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/routines/WaitForCondition.hpp"
#include "game/utils/RoutineWithTask.hpp"

namespace VeltranUtils::Behaviour {

// Lets task code wait for routines and routines wait for tasks.
//
// Our engine has one kind of routine, the scheduler's. A routine "on a component" is a scheduler
// routine that the component owns: it is killed in the first tick that finds the component
// destroyed (or about to be) or its object inactive, as the component's own routines would be. A
// wait instruction is what a routine yields: a segment time (Timing::WaitForSeconds,
// Timing::WaitForOneFrame) or a wait-until / wait-while condition.
//
// However the waited thing ends reaches the task: a routine that runs to its end or an instruction
// that is satisfied completes it, a routine that throws faults it with that exception, and a routine
// killed — directly, with everything, or with its component — cancels it. The returned tasks go on
// on the main thread: they end in the main-thread queue's drain after the wrapper set its source.
class RoutineTaskHelper {
public:
    using Object = std::monostate;

    RoutineTaskHelper() = delete;

    // Runs `routine` on `component`. A component that is destroyed or whose object is inactive
    // cannot run one: the task ends faulted with InvalidOperationException.
    static Engine::Task<void> StartRoutineAsync(Engine::Component& component, Engine::Routine routine);
    // Runs `routine` on the scheduler, in the Update segment.
    static Engine::Task<void> StartRoutineAsync(Engine::Routine routine);
    // Waits on `component` until the Update segment's clock reaches `yieldInstruction`.
    static Engine::Task<void> StartRoutineAsync(Engine::Component& component, float yieldInstruction);
    template <class F>
    static Engine::Task<void> StartRoutineAsync(Engine::Component& component,
                                                Engine::WaitForCondition<F> yieldInstruction) {
        const Engine::TaskCompletionSource<void> source;
        RunOnComponent(component, EmptyRoutine(std::move(yieldInstruction), source), source);
        return Finish(source.Task());
    }

    // Calls `target` at once with a callback; the task ends with the value the callback is given
    // first. A second call of the callback throws InvalidOperationException to its caller; an
    // exception out of `target` faults the task (unless the callback came first).
    template <class T>
    static Engine::Task<T> AsAsync(const std::function<void(std::function<void(T)>)>& target) {
        const Engine::TaskCompletionSource<T> source;
        try {
            target([source](T value) { source.SetResult(std::move(value)); });
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
        return source.Task();
    }

    static RoutineWithTask<Object> AsRoutine(const Engine::Task<void>& task) {
        return RoutineWithTask<Object>(task);
    }
    template <class T>
    static RoutineWithTask<T> AsRoutine(Engine::Task<T> task) {
        return RoutineWithTask<T>(std::move(task));
    }

    // The wrappers: each waits for its instruction or routine once, then sets `completion` unless it
    // has ended. Killed first, they cancel it.
    static Engine::Routine EmptyRoutine(float waited, Engine::TaskCompletionSource<void> completion);
    static Engine::Routine EmptyRoutine(Engine::Routine waited,
                                        Engine::TaskCompletionSource<void> completion);
    template <class F>
    static Engine::Routine EmptyRoutine(Engine::WaitForCondition<F> waited,
                                        Engine::TaskCompletionSource<void> completion) {
        const CancelUnlessEnded guard{completion};
        co_yield waited;
        completion.TrySetResult();
    }

private:
    // Cancels the wrapper's source when its frame goes before the source was set (it was killed).
    struct CancelUnlessEnded {
        explicit CancelUnlessEnded(Engine::TaskCompletionSource<void> source)
            : completion(std::move(source)) {}
        CancelUnlessEnded(const CancelUnlessEnded&) = delete;
        CancelUnlessEnded& operator=(const CancelUnlessEnded&) = delete;
        ~CancelUnlessEnded() { completion.TrySetCanceled(); }
        Engine::TaskCompletionSource<void> completion;
    };

    // Starts `wrapper` on the scheduler, owned by `component`.
    static void RunOnComponent(Engine::Component& component, Engine::Routine wrapper,
                               const Engine::TaskCompletionSource<void>& source);
    static bool CanRunRoutines(const Engine::Weak<Engine::Component>& owner);
    static Engine::Routine KillWithOwner(Engine::Weak<Engine::Component> owner,
                                         Engine::CoroutineHandle owned);
    // Awaits the wrapper's source where the caller's thread goes on, and ends as it did.
    static Engine::Task<void> Finish(Engine::Task<void> source);
};

}  // namespace VeltranUtils::Behaviour
