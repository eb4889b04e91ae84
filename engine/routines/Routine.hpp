#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/routines/RoutineEndObserver.hpp"
#include "engine/routines/RoutineFramePool.hpp"
#include "engine/routines/WaitForCondition.hpp"
#include "engine/routines/WaitForRoutine.hpp"

namespace Engine {

// A timed routine: a coroutine whose every `co_yield t` names the absolute time of its segment at
// which it wants its next step (Timing::WaitForSeconds(s) gives LocalTime + s). A time already
// reached — 0, any past time — means the next tick; -infinity means the next frame; NaN means
// again in this same tick. It may also yield Timing::WaitUntilDone / WaitUntilTrue /
// WaitUntilFalse. `co_await` is not available: the scheduler alone decides when a routine runs.
//
// A Routine owns its frame until Timing::RunCoroutine takes it. Parameters are copied into the
// frame, references are not: a routine must not take by reference what may die before it ends.
class Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the last suspension asked of the scheduler.
    enum class Request : std::uint8_t { Time, Done, Condition };

    class promise_type {
    public:
        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (observer_) {
                const RoutineEnd how = exception_  ? RoutineEnd::Failed
                                       : returned_ ? RoutineEnd::Finished
                                                   : RoutineEnd::Killed;
                observer_->Ended(how, exception_);
            }
        }

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        // The first step is the scheduler's to run, inside RunCoroutine or at the segment's tick.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { returned_ = true; }
        void unhandled_exception() noexcept { exception_ = std::current_exception(); }

        std::suspend_always yield_value(float resumeAt) noexcept {
            request_ = Request::Time;
            resumeAt_ = resumeAt;
            return {};
        }

        std::suspend_always yield_value(WaitForRoutine wait) noexcept {
            request_ = Request::Done;
            target_ = wait;
            return {};
        }

        // An already satisfied condition does not suspend at all: the routine goes on in the same step.
        template <class F>
        auto yield_value(const WaitForCondition<F>& wait) {
            struct Awaiter {
                bool satisfied;
                bool await_ready() const noexcept { return satisfied; }
                void await_suspend(std::coroutine_handle<>) const noexcept {}
                void await_resume() const noexcept {}
            };
            const bool satisfied = static_cast<bool>(wait.condition()) == wait.expected;
            if (!satisfied) {
                request_ = Request::Condition;
                condition_ = &wait;
                isSatisfied_ = [](const void* pending) {
                    const auto& w = *static_cast<const WaitForCondition<F>*>(pending);
                    return static_cast<bool>(w.condition()) == w.expected;
                };
            }
            return Awaiter{satisfied};
        }

        template <class T>
        void await_transform(T&&) = delete;

        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFramePool::Deallocate(frame, size);
        }

        // Read by the scheduler after each suspension.
        Request PendingRequest() const noexcept { return request_; }
        float ResumeAt() const noexcept { return resumeAt_; }
        WaitForRoutine Target() const noexcept { return target_; }
        // Polls the pending WaitUntilTrue / WaitUntilFalse; may throw what the condition throws.
        bool ConditionSatisfied() const { return isSatisfied_(condition_); }
        std::exception_ptr Exception() const noexcept { return exception_; }
        void SetEndObserver(std::unique_ptr<RoutineEndObserver> observer) noexcept {
            observer_ = std::move(observer);
        }

    private:
        Request request_ = Request::Time;
        float resumeAt_ = 0.0f;
        WaitForRoutine target_;
        const void* condition_ = nullptr;
        bool (*isSatisfied_)(const void*) = nullptr;
        std::exception_ptr exception_;
        bool returned_ = false;
        std::unique_ptr<RoutineEndObserver> observer_;
    };

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    explicit operator bool() const noexcept { return static_cast<bool>(frame_); }

    // Has `observer` told how this routine ends. An empty routine ends at once, as killed.
    void OnEnd(std::unique_ptr<RoutineEndObserver> observer);

    // Hands the frame over; the caller destroys it from now on.
    Handle Release() noexcept { return std::exchange(frame_, {}); }

private:
    explicit Routine(Handle frame) noexcept : frame_(frame) {}

    Handle frame_;
};

}  // namespace Engine
