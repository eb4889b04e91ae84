/*
 * Drives one RoutineScheduler from three hooks in the Runtime's frame and forwards the static
 * calls to it. Each hook works out its segment's new local time and delta and passes both to Tick.
 * Starting a routine or using the slow-update interval goes through GetSubsystem, which creates
 * the Timing on first use; the other calls go through Existing and answer 0 or false when there is
 * none.
 */
#include "engine/routines/Timing.hpp"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Exceptions.hpp"

namespace Engine {

// The hooks capture this, so the object must stay at its address until they are removed. Starting
// lastSlowUpdate_ at the present real time makes the first slow tick wait a full interval.
Timing::Timing(Runtime& runtime)
    : runtime_(runtime),
      lastSlowUpdate_(runtime.TimeValues().realtimeSinceStartup),
      hooks_{runtime.AddHook(FramePhase::Update, [this] { TickUpdate(); }),
             runtime.AddHook(FramePhase::SlowUpdate, [this] { TickSlowUpdate(); }),
             runtime.AddHook(FramePhase::EndOfFrame, [this] { TickEndOfFrame(); })} {
    // Created lazily, possibly mid-run: the clocks start where the frame clock is, so absolute
    // times mean the same whenever the scheduler came to exist.
    const double gameTime = runtime.TimeValues().time;
    scheduler_.SetClock(Segment::Update, gameTime, 0.0);
    scheduler_.SetClock(Segment::EndOfFrame, gameTime, 0.0);
    scheduler_.SetClock(Segment::SlowUpdate, lastSlowUpdate_, 0.0);
}

// Unhooks before the members are destroyed, so no frame phase can call into a scheduler that is
// gone.
Timing::~Timing() {
    for (const Runtime::HookId hook : hooks_) {
        runtime_.RemoveHook(hook);
    }
}

void Timing::TickUpdate() {
    const double delta = runtime_.TimeValues().deltaTime;
    // The clock is advanced by the delta: local time 10.0 and a delta of 0.02 give 10.02. A delta
    // of 0 leaves it standing, and timed waits with it.
    scheduler_.Tick(Segment::Update, scheduler_.LocalTime(Segment::Update) + delta, delta);
}

void Timing::TickSlowUpdate() {
    const double now = runtime_.TimeValues().realtimeSinceStartup;
    // The interval runs from the last actual tick, so a late tick shifts the following ones and
    // missed ticks are not made up. With the default of about 0.143 and a last tick at 2.0, a
    // frame at 2.10 returns here; one at 2.15 ticks with a delta of 0.15, and the next is due
    // after about 2.293.
    if (!(now > lastSlowUpdate_ + timeBetweenSlowUpdateCalls_)) {
        return;
    }
    const double delta = now - lastSlowUpdate_;
    lastSlowUpdate_ = now;
    scheduler_.Tick(Segment::SlowUpdate, now, delta);
}

void Timing::TickEndOfFrame() {
    const double delta = runtime_.TimeValues().deltaTime;
    scheduler_.Tick(Segment::EndOfFrame, scheduler_.LocalTime(Segment::EndOfFrame) + delta, delta);
}

// Also null when no Runtime is current, so callers need only this one check.
RoutineScheduler* Timing::Existing() {
    Runtime* runtime = Runtime::TryCurrent();
    Timing* timing = runtime == nullptr ? nullptr : runtime->FindSubsystem<Timing>();
    return timing == nullptr ? nullptr : &timing->scheduler_;
}

CoroutineHandle Timing::RunCoroutine(Routine routine, Segment segment, std::string_view tag) {
    return Runtime::Current().GetSubsystem<Timing>().scheduler_.Run(std::move(routine), segment, tag);
}

// Without a scheduler there are no routines to count, so the answer is 0. The other kill, pause
// and resume overloads work the same way.
int Timing::KillCoroutines(CoroutineHandle handle) {
    RoutineScheduler* scheduler = Existing();
    return scheduler == nullptr ? 0 : scheduler->Kill(handle);
}

int Timing::KillCoroutines(std::string_view tag) {
    RoutineScheduler* scheduler = Existing();
    return scheduler == nullptr ? 0 : scheduler->Kill(tag);
}

int Timing::KillCoroutines() {
    RoutineScheduler* scheduler = Existing();
    return scheduler == nullptr ? 0 : scheduler->KillAll();
}

int Timing::PauseCoroutines(CoroutineHandle handle) {
    RoutineScheduler* scheduler = Existing();
    return scheduler == nullptr ? 0 : scheduler->Pause(handle);
}

int Timing::PauseCoroutines(std::string_view tag) {
    RoutineScheduler* scheduler = Existing();
    return scheduler == nullptr ? 0 : scheduler->Pause(tag);
}

int Timing::PauseCoroutines() {
    RoutineScheduler* scheduler = Existing();
    return scheduler == nullptr ? 0 : scheduler->PauseAll();
}

int Timing::ResumeCoroutines(CoroutineHandle handle) {
    RoutineScheduler* scheduler = Existing();
    return scheduler == nullptr ? 0 : scheduler->Resume(handle);
}

int Timing::ResumeCoroutines(std::string_view tag) {
    RoutineScheduler* scheduler = Existing();
    return scheduler == nullptr ? 0 : scheduler->Resume(tag);
}

int Timing::ResumeCoroutines() {
    RoutineScheduler* scheduler = Existing();
    return scheduler == nullptr ? 0 : scheduler->ResumeAll();
}

bool Timing::IsRunning(CoroutineHandle handle) {
    RoutineScheduler* scheduler = Existing();
    return scheduler != nullptr && scheduler->IsRunning(handle);
}

bool Timing::IsAliveAndPaused(CoroutineHandle handle) {
    RoutineScheduler* scheduler = Existing();
    return scheduler != nullptr && scheduler->IsAliveAndPaused(handle);
}

// The scheduler keeps its clocks as doubles; they are narrowed to float only on the way out.
float Timing::LocalTime() {
    RoutineScheduler* scheduler = Existing();
    return scheduler == nullptr ? 0.0f
                                : static_cast<float>(scheduler->LocalTime(scheduler->CurrentSegment()));
}

float Timing::DeltaTime() {
    RoutineScheduler* scheduler = Existing();
    return scheduler == nullptr ? 0.0f
                                : static_cast<float>(scheduler->DeltaTime(scheduler->CurrentSegment()));
}

// Gives a point in time, not a length: at local time 12.5, a wait of 0.5 returns 13.0, which the
// scheduler compares with the segment's clock. Call it inside the routine that yields it, since
// elsewhere it may read another segment's clock.
float Timing::WaitForSeconds(float seconds) {
    RoutineScheduler* scheduler = Existing();
    const double now = scheduler == nullptr ? 0.0 : scheduler->LocalTime(scheduler->CurrentSegment());
    return static_cast<float>(now + (std::isnan(seconds) ? 0.0 : static_cast<double>(seconds)));
}

WaitForRoutine Timing::WaitUntilDone(CoroutineHandle target) {
    return WaitForRoutine{target, false};
}

// RunNested is called while the caller's co_yield expression is still being evaluated, before the
// caller is suspended, so the nested routine may already have ended when the scheduler receives
// this value.
WaitForRoutine Timing::WaitUntilDone(Routine nested) {
    return WaitForRoutine{Runtime::Current().GetSubsystem<Timing>().scheduler_.RunNested(std::move(nested)),
                          true};
}

float Timing::TimeBetweenSlowUpdateCalls() {
    return static_cast<float>(Runtime::Current().GetSubsystem<Timing>().timeBetweenSlowUpdateCalls_);
}

void Timing::SetTimeBetweenSlowUpdateCalls(float seconds) {
    // NaN needs its own test because it is not less than 0. Stored, it would make the comparison
    // in TickSlowUpdate false every time and stop the slow ticks. Zero is allowed and ticks on
    // each frame in which real time has moved on.
    if (std::isnan(seconds) || seconds < 0.0f) {
        throw ArgumentOutOfRangeException("seconds", fmt::format("{}", seconds),
                                          "The time between slow updates must be zero or more seconds.");
    }
    // Takes effect at the next check, still measured from the last slow tick, so a shorter
    // interval may make a tick due at once.
    Runtime::Current().GetSubsystem<Timing>().timeBetweenSlowUpdateCalls_ = seconds;
}

}  // namespace Engine
