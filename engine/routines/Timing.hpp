#pragma once

// Our own code: no Debian package offers a frame-segment coroutine scheduler.

#include <limits>
#include <string_view>
#include <utility>

#include "engine/core/Runtime.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/routines/RoutineScheduler.hpp"
#include "engine/routines/Segment.hpp"
#include "engine/routines/WaitForCondition.hpp"
#include "engine/routines/WaitForRoutine.hpp"

namespace Engine {

// The timed-routine scheduler of a Runtime, created on first use and kept across scene loads,
// and the static facade game code uses to reach the current Runtime's one:
//
//   Routine Blink(Image& image) {
//       for (;;) {
//           image.enabled = !image.enabled;
//           co_yield Timing::WaitForSeconds(0.5f);
//       }
//   }
//   CoroutineHandle blink = Timing::RunCoroutine(Blink(image), Segment::Update, "Blink");
//
// Per frame: the Update segment ticks before component updates, SlowUpdate after the tweens,
// EndOfFrame after rendering. A routine resumes when it is neither paused nor held and its
// segment's local time has reached the time it yielded.
class Timing : public Subsystem {
public:
    static constexpr float kDefaultTimeBetweenSlowUpdateCalls = 1.0f / 7.0f;
    // `co_yield Timing::WaitForOneFrame;` resumes at the segment's next tick.
    static constexpr float WaitForOneFrame = -std::numeric_limits<float>::infinity();

    explicit Timing(Runtime& runtime);
    ~Timing() override;
    Timing(const Timing&) = delete;
    Timing& operator=(const Timing&) = delete;

    // Runs the routine up to its first yield before returning (EndOfFrame routines take their
    // first step at the next end of frame instead). An empty routine gives an invalid handle.
    static CoroutineHandle RunCoroutine(Routine routine, Segment segment = Segment::Update,
                                        std::string_view tag = {});
    // Calls action once `delay` seconds of the segment's time have passed (never in this frame).
    template <class F>
    static CoroutineHandle CallDelayed(float delay, F action, Segment segment = Segment::Update) {
        return RunCoroutine(DelayedCall(delay, std::move(action)), segment);
    }

    // Kills at once; the killed routines' frames are destroyed (their locals' destructors run)
    // and whatever waits for them is released. Ended or invalid handles give 0.
    static int KillCoroutines(CoroutineHandle handle);
    static int KillCoroutines(std::string_view tag);
    static int KillCoroutines();
    // A pause during a timed wait keeps the time left, and the wait goes on from there on resume.
    // Counts are of routines whose state changed (pausing a paused routine gives 0).
    static int PauseCoroutines(CoroutineHandle handle);
    static int PauseCoroutines(std::string_view tag);
    static int PauseCoroutines();
    static int ResumeCoroutines(CoroutineHandle handle);
    static int ResumeCoroutines(std::string_view tag);
    static int ResumeCoroutines();

    // Paused and held routines are running; ended and killed ones are not.
    static bool IsRunning(CoroutineHandle handle);
    static bool IsAliveAndPaused(CoroutineHandle handle);

    // Clock of the segment of the routine being run (Update outside any routine).
    static float LocalTime();
    static float DeltaTime();

    // The segment time `seconds` from now (NaN counts as 0, so the routine resumes next tick).
    static float WaitForSeconds(float seconds);
    // Holds the routine until the target ends, naturally or killed; it may go on in that same
    // tick. A target already ended: next tick. An invalid handle: a warning and next tick.
    // The routine's own handle: a warning and next frame.
    static WaitForRoutine WaitUntilDone(CoroutineHandle target);
    // Runs `nested` as a step of the calling routine — same segment, same tag, killed and paused
    // along with the caller's handle — and holds the caller until it ends. When it ends within its
    // first step, the caller goes straight on.
    static WaitForRoutine WaitUntilDone(Routine nested);
    // Goes on at once when the condition already holds, else polls it once a tick and resumes in
    // the tick it is seen to hold. The condition must stay callable until then.
    template <class F>
    static WaitForCondition<F> WaitUntilTrue(F condition) {
        return {std::move(condition), true};
    }
    template <class F>
    static WaitForCondition<F> WaitUntilFalse(F condition) {
        return {std::move(condition), false};
    }

    // Real seconds between SlowUpdate ticks; throws ArgumentOutOfRangeException if negative or NaN.
    static float TimeBetweenSlowUpdateCalls();
    static void SetTimeBetweenSlowUpdateCalls(float seconds);

    RoutineScheduler& Scheduler() { return scheduler_; }

private:
    template <class F>
    static Routine DelayedCall(float delay, F action) {
        co_yield WaitForSeconds(delay);
        action();
    }

    // The current Runtime's scheduler, or null when none has been created (queries then answer
    // "nothing there" instead of creating one).
    static RoutineScheduler* Existing();

    void TickUpdate();
    void TickSlowUpdate();
    void TickEndOfFrame();

    Runtime& runtime_;
    RoutineScheduler scheduler_;
    double timeBetweenSlowUpdateCalls_ = kDefaultTimeBetweenSlowUpdateCalls;
    double lastSlowUpdate_;
    Runtime::HookId hooks_[3];
};

}  // namespace Engine
