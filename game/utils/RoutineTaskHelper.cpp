/*
 * Turns the end of a scheduler routine or a timed wait into the end of a task. Each
 * StartRoutineAsync makes a completion source, hands it to an EmptyRoutine wrapper that waits and
 * then sets it, and returns a Finish task awaiting that source. With a component, RunOnComponent
 * also starts KillWithOwner, a second routine that kills the wrapper once the component can no
 * longer run routines. Several parties may try to settle the one source, so they use the TrySet
 * calls and the first to arrive decides the outcome.
 */
#include "game/utils/RoutineTaskHelper.hpp"

#include <string>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/routines/RoutineEndObserver.hpp"

namespace VeltranUtils::Behaviour {

namespace {

// Passes a failure or a kill of the waited routine on to the wrapper's source; a routine that runs
// to its end leaves the source to the wrapper.
class SettleOnFailureOrKill final : public Engine::RoutineEndObserver {
public:
    explicit SettleOnFailureOrKill(Engine::TaskCompletionSource<void> completion)
        : completion_(std::move(completion)) {}

    void Ended(Engine::RoutineEnd how, const std::exception_ptr& exception) noexcept override {
        if (how == Engine::RoutineEnd::Failed) {
            completion_.TrySetException(exception);
        } else if (how == Engine::RoutineEnd::Killed) {
            completion_.TrySetCanceled();
        }
    }

private:
    Engine::TaskCompletionSource<void> completion_;
};

}  // namespace

Engine::Task<void> RoutineTaskHelper::StartRoutineAsync(Engine::Component& component,
                                                        Engine::Routine routine) {
    const Engine::TaskCompletionSource<void> source;
    // The source goes in twice: the wrapper settles it in the normal course, and RunOnComponent
    // needs it to report a refused start.
    RunOnComponent(component, EmptyRoutine(std::move(routine), source), source);
    return Finish(source.Task());
}

Engine::Task<void> RoutineTaskHelper::StartRoutineAsync(Engine::Routine routine) {
    const Engine::TaskCompletionSource<void> source;
    Engine::Timing::RunCoroutine(EmptyRoutine(std::move(routine), source));
    return Finish(source.Task());
}

Engine::Task<void> RoutineTaskHelper::StartRoutineAsync(Engine::Component& component,
                                                        float yieldInstruction) {
    const Engine::TaskCompletionSource<void> source;
    RunOnComponent(component, EmptyRoutine(yieldInstruction, source), source);
    return Finish(source.Task());
}

Engine::Routine RoutineTaskHelper::EmptyRoutine(float waited, Engine::TaskCompletionSource<void> completion) {
    const CancelUnlessEnded guard{completion};
    // The yielded value is a point on the clock, not a duration: with the clock at 10, yielding
    // 12.5 waits 2.5.
    co_yield waited;
    completion.TrySetResult();
}

Engine::Routine RoutineTaskHelper::EmptyRoutine(Engine::Routine waited,
                                                Engine::TaskCompletionSource<void> completion) {
    const CancelUnlessEnded guard{completion};
    // Must come before the move below, which gives the routine away. Once the observer has faulted
    // or cancelled the source, neither the later TrySetResult nor the guard can change it.
    waited.OnEnd(std::make_unique<SettleOnFailureOrKill>(completion));
    // Nested: killing this wrapper by its handle kills the waited routine too.
    co_yield Engine::Timing::WaitUntilDone(std::move(waited));
    completion.TrySetResult();
}

void RoutineTaskHelper::RunOnComponent(Engine::Component& component, Engine::Routine wrapper,
                                       const Engine::TaskCompletionSource<void>& source) {
    const Engine::Weak<Engine::Component> owner(component);
    if (!CanRunRoutines(owner)) {
        // The wrapper is dropped unstarted, which would cancel the source: the fault comes first.
        std::string message = "A routine cannot be started on '";
        message += component.name();
        message += "': its object is inactive or being destroyed.";
        source.TrySetException(std::make_exception_ptr(Engine::InvalidOperationException(message)));
        return;
    }
    const Engine::CoroutineHandle owned = Engine::Timing::RunCoroutine(std::move(wrapper));
    // A wrapper that is already over needs no watcher.
    if (Engine::Timing::IsRunning(owned)) {
        Engine::Timing::RunCoroutine(KillWithOwner(owner, owned));
    }
}

// The null test comes first because the weak reference may outlive its component.
bool RoutineTaskHelper::CanRunRoutines(const Engine::Weak<Engine::Component>& owner) {
    const Engine::Component* component = owner.get();
    return component != nullptr && !component->IsDestroyRequested() &&
           !component->gameObject().IsDestroyRequested() && component->gameObject().activeInHierarchy();
}

Engine::Routine RoutineTaskHelper::KillWithOwner(Engine::Weak<Engine::Component> owner,
                                                 Engine::CoroutineHandle owned) {
    // Ends on either event, so the watcher does not outlive a finished wrapper. The owner is
    // captured by reference to this coroutine's own parameter, which lives in the frame across the
    // wait.
    co_yield Engine::Timing::WaitUntilTrue(
        [&owner, owned] { return !Engine::Timing::IsRunning(owned) || !CanRunRoutines(owner); });
    // Killing the wrapper destroys its frame, and the guard there cancels the source if nothing
    // settled it earlier.
    Engine::Timing::KillCoroutines(owned);
}

Engine::Task<void> RoutineTaskHelper::Finish(Engine::Task<void> source) {
    co_await source;
}

}  // namespace VeltranUtils::Behaviour
