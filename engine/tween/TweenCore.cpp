/*
 * Runs the timeline of one tween: control calls and settings change its state, Advance turns frame
 * time into a position and a loop count, and Goto stores those, has Apply write the values and
 * then fires the callbacks. The bools mean different things: Advance and Goto answer true when the
 * caller must kill the tween, while Fire and Apply answer false once it is dead, which ends the
 * step. Control calls that can fire callbacks hold a CallbackScope, so a tween killed by its own
 * callback is not recycled before the method returns.
 */
#include "engine/tween/TweenCore.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/tween/SequenceCore.hpp"
#include "engine/tween/TweenManager.hpp"

namespace Engine {

TweenCore::TweenCore(TweenManager& manager, bool isSequence) : manager_(manager), isSequence_(isSequence) {}

void TweenCore::WarnDeadHandle(const char* query) {
    Log::Warning(std::string("Tween: ") + query + "() asked of a killed tween; answering false.\n");
}

bool TweenCore::IsPlaying() const {
    if (!active_) {
        WarnDeadHandle("IsPlaying");
        return false;
    }
    return isPlaying_;
}

bool TweenCore::IsComplete() const {
    if (!active_) {
        WarnDeadHandle("IsComplete");
        return false;
    }
    return isComplete_;
}

// A completed tween is refused too: it has to be rewound or restarted before it can play again.
void TweenCore::Play() {
    if (!active_ || RefuseNested("Play") || isPlaying_ || isComplete_) {
        return;
    }
    TweenManager::CallbackScope scope(manager_);
    isPlaying_ = true;
    // Before its first step the tween announces OnStart and OnPlay itself, on that step.
    if (playedOnce_ && delayComplete_) {
        // A replay still waiting out its delay stays silent here; Advance fires OnPlay when the
        // delay ends.
        Fire(TweenEvent::Play);
    }
}

void TweenCore::Pause() {
    if (!active_ || RefuseNested("Pause") || !isPlaying_) {
        return;
    }
    TweenManager::CallbackScope scope(manager_);
    isPlaying_ = false;
    Fire(TweenEvent::Pause);
}

void TweenCore::TogglePause() {
    if (active_ && isPlaying_) {
        Pause();
    } else {
        Play();
    }
}

// A negative changeDelayTo keeps the present delay, and a sequence ignores the argument
// altogether.
void TweenCore::Restart(bool includeDelay, float changeDelayTo) {
    if (!active_ || RefuseNested("Restart")) {
        return;
    }
    TweenManager::CallbackScope scope(manager_);
    // Read before RewindInternal, which clears isPlaying_ and would make each restart look like
    // one from pause.
    const bool wasPaused = !isPlaying_;
    if (changeDelayTo >= 0.0f && !isSequence_) {
        delay_ = changeDelayTo;
    }
    RewindInternal(includeDelay);
    if (!active_) {
        return;
    }
    isPlaying_ = true;
    if (wasPaused && playedOnce_ && delayComplete_) {
        Fire(TweenEvent::Play);
    }
}

void TweenCore::Rewind(bool includeDelay) {
    if (!active_ || RefuseNested("Rewind")) {
        return;
    }
    TweenManager::CallbackScope scope(manager_);
    RewindInternal(includeDelay);
}

// Stops the tween, resets its delay and moves it to the start with a silent Goto. Without
// includeDelay the delay counts as already served, so the next Play moves at once.
void TweenCore::RewindInternal(bool includeDelay) {
    const bool wasPlaying = isPlaying_;
    isPlaying_ = false;
    if (delay_ > 0.0f && includeDelay) {
        elapsedDelay_ = 0.0f;
        delayComplete_ = false;
    } else {
        elapsedDelay_ = delay_;
        delayComplete_ = true;
    }
    // A tween that has started up and already sits at the start has nothing to write, so OnRewind
    // stays quiet. One not yet started up still goes through Goto, which runs Startup.
    if (position_ > 0.0f || completedLoops_ > 0 || !startupDone_) {
        // In Silent mode true can only mean that Startup failed.
        if (Goto(0.0f, 0, StepMode::Silent)) {
            manager_.MarkForKill(*this);
            return;
        }
        // Goto also answers false when Apply found the tween killed, hence the look at active_
        // before OnRewind.
        if (!active_ || !Fire(TweenEvent::Rewind)) {
            return;
        }
    }
    if (wasPlaying) {
        Fire(TweenEvent::Pause);
    }
}

// Endless tweens are refused, having no last loop to jump to. Any delay left is skipped. Both
// modes fire OnUpdate and OnComplete; withCallbacks adds OnStart and OnPlay, if still due, and one
// OnStepComplete for each loop jumped over.
void TweenCore::Complete(bool withCallbacks) {
    if (!active_ || RefuseNested("Complete") || loops_ < 0 || isComplete_) {
        return;
    }
    TweenManager::CallbackScope scope(manager_);
    elapsedDelay_ = delay_;
    delayComplete_ = true;
    if (Goto(duration_, loops_, withCallbacks ? StepMode::Update : StepMode::Goto) && active_) {
        manager_.MarkForKill(*this);
    }
}

void TweenCore::Kill(bool complete) {
    if (!active_ || RefuseNested("Kill")) {
        return;
    }
    // Complete opens a scope of its own; this outer one keeps it from recycling the object before
    // MarkForKill below. If auto-kill has already marked the tween, that second mark does nothing.
    TweenManager::CallbackScope scope(manager_);
    if (complete) {
        Complete(false);
    }
    manager_.MarkForKill(*this);
}

// Not locked by the first update, so the ease may change mid-run; the next EaseAt uses it.
// Linear-only tweens ignore the call without a warning.
void TweenCore::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (!active_ || linearOnly_ || RefuseNested("SetEase")) {
        return;
    }
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    period_ = period;
}

void TweenCore::SetLoops(int loops, LoopType type) {
    if (!active_ || RefuseLocked("SetLoops")) {
        return;
    }
    // loops_ is never 0: 0 becomes 1, and anything below -1 becomes -1, which means endless.
    loops_ = loops < -1 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
}

void TweenCore::SetDelay(float seconds) {
    if (!active_ || RefuseLocked("SetDelay")) {
        return;
    }
    delay_ = std::max(0.0f, seconds);
    elapsedDelay_ = 0.0f;
    // With no delay the flag is already true, so Advance skips its waiting branch.
    delayComplete_ = delay_ <= 0.0f;
}

void TweenCore::SetAutoKill(bool autoKill) {
    if (!active_ || RefuseLocked("SetAutoKill")) {
        return;
    }
    autoKill_ = autoKill;
}

void TweenCore::SetRelative(bool relative) {
    if (!active_ || isSequence_ || RefuseLocked("SetRelative")) {
        return;
    }
    relative_ = relative;
}

void TweenCore::SetUpdate(UpdateType type, bool independentUpdate) {
    if (!active_ || RefuseNested("SetUpdate")) {
        return;
    }
    updateType_ = type;
    independentUpdate_ = independentUpdate;
}

void TweenCore::SetTarget(Object& target) {
    if (!active_) {
        return;
    }
    // Kept apart from the weak reference, so that a destroyed target can be told from one that was
    // never set.
    hasTarget_ = true;
    target_ = &target;
}

bool TweenCore::HasTarget(const Object& target) const {
    return hasTarget_ && target_.get() == &target;
}

// One slot for each event: a second callback for the same event replaces the first.
void TweenCore::SetCallback(TweenEvent event, TweenCallback callback) {
    if (!active_) {
        return;
    }
    callbacks_[static_cast<std::size_t>(event)] = std::move(callback);
}

float TweenCore::Duration(bool includeLoops) const {
    if (!includeLoops) {
        return duration_;
    }
    return loops_ < 0 ? std::numeric_limits<float>::infinity() : duration_ * static_cast<float>(loops_);
}

// Goes through PlayheadAt so that the last loop is not counted twice: 3 loops of 2 seconds end at
// position 2 with 3 loops done, which reads as cycle 2, time 2, and so 2 * 2 + 2 = 6.
float TweenCore::Elapsed(bool includeLoops) const {
    const Playhead playhead = PlayheadAt(position_, completedLoops_);
    return includeLoops ? static_cast<float>(playhead.cycle) * duration_ + playhead.time : playhead.time;
}

int TweenCore::NetCycles() const {
    switch (loopType_) {
        case LoopType::Incremental:
            return loops_;
        case LoopType::Yoyo:
            // Yoyo loops cancel in pairs: 4 loops leave no change behind, 3 leave one.
            return loops_ % 2;
        case LoopType::Restart:
            break;
    }
    return 1;
}

// Puts the defaults back before the object returns to its pool. generation_ and poolSlot_ are left
// alone because Recycle still needs them afterwards.
void TweenCore::ResetState() {
    parent_ = nullptr;
    duration_ = 0.0f;
    loops_ = 1;
    loopType_ = LoopType::Restart;
    ease_ = Ease::OutQuad;
    overshoot_ = DefaultOvershoot;
    period_ = 0.0f;
    delay_ = 0.0f;
    elapsedDelay_ = 0.0f;
    timeScale_ = 1.0f;
    updateType_ = UpdateType::Normal;
    independentUpdate_ = false;
    autoKill_ = true;
    relative_ = false;
    linearOnly_ = false;
    active_ = false;
    locked_ = false;
    isPlaying_ = false;
    isComplete_ = false;
    playedOnce_ = false;
    startupDone_ = false;
    delayComplete_ = true;
    position_ = 0.0f;
    completedLoops_ = 0;
    outerCycles_ = 0;
    hasTarget_ = false;
    target_ = nullptr;
    for (TweenCallback& callback : callbacks_) {
        callback.Reset();
    }
}

// Locks the settings, serves the delay, then splits the new time into whole loops and a rest for
// Goto. With a delay of 0.5, 0.4 already waited and a delta of 0.2, the remaining 0.1 runs the
// tween.
bool TweenCore::Advance(float delta) {
    locked_ = true;
    if (!delayComplete_) {
        elapsedDelay_ += delta;
        if (elapsedDelay_ < delay_) {
            return false;
        }
        // What is left of this frame after the delay already runs the tween.
        delta = elapsedDelay_ - delay_;
        elapsedDelay_ = delay_;
        delayComplete_ = true;
        // Only a replay announces OnPlay here; on a first run Goto fires it right after OnStart.
        if (playedOnce_ && !Fire(TweenEvent::Play)) {
            return false;
        }
    }
    float toPosition = position_;
    int toLoops = completedLoops_;
    // Kept apart because the loop count below divides by the duration. A finite tween finishes in
    // this one step; an endless one counts one loop per update.
    if (duration_ <= 0.0f) {
        toPosition = 0.0f;
        toLoops = loops_ < 0 ? completedLoops_ + 1 : loops_;
    } else {
        toPosition += delta;
        if (toPosition >= duration_) {
            // For endless tweens this is the room left in the int counter, so adding the wraps
            // cannot overflow it.
            const int remaining =
                loops_ < 0 ? std::numeric_limits<int>::max() - toLoops : std::max(0, loops_ - toLoops);
            // With duration 1, position 0.75 and delta 1.5 the sum is 2.25: two wraps and a rest
            // of 0.25. The comparison with remaining comes before the cast, since a huge quotient
            // would not fit an int.
            const double whole = std::floor(static_cast<double>(toPosition) / duration_);
            int wraps = whole >= remaining ? remaining : static_cast<int>(whole);
            toPosition -= static_cast<float>(wraps) * duration_;
            // Rounding in the subtraction can leave the rest at a full duration; one more wrap
            // keeps an unfinished tween below it.
            if (toPosition >= duration_ && wraps < remaining) {
                toPosition -= duration_;
                ++wraps;
            }
            toPosition = std::max(0.0f, toPosition);
            toLoops += wraps;
        }
    }
    return Goto(toPosition, toLoops, StepMode::Update);
}

// Stores the new state before Apply, and fires callbacks after it, so they see values and playhead
// already in agreement. Each Fire may kill the tween, and false then drops the remaining
// callbacks.
bool TweenCore::Goto(float toPosition, int toLoops, StepMode mode) {
    if (!startupDone_ && !Startup()) {
        return true;
    }
    if (!playedOnce_ && mode == StepMode::Update) {
        playedOnce_ = true;
        if (!Fire(TweenEvent::Start) || !Fire(TweenEvent::Play)) {
            return false;
        }
    }
    // Snapshot of the state before the move; the comparisons below decide from it which callbacks
    // are due.
    const float previousPosition = position_;
    const int previousLoops = completedLoops_;
    const bool wasRewound = previousPosition <= 0.0f && previousLoops <= 0;
    const bool wasComplete = isComplete_;
    const bool wasPlaying = isPlaying_;

    completedLoops_ = loops_ >= 0 ? std::clamp(toLoops, 0, loops_) : std::max(toLoops, 0);
    isComplete_ = loops_ >= 0 && completedLoops_ >= loops_;
    // A finished tween rests at the full duration rather than at 0, which PlayheadAt reads as the
    // end of the last loop.
    position_ = isComplete_ ? duration_ : std::clamp(toPosition, 0.0f, duration_);
    if (isComplete_) {
        isPlaying_ = false;
    }
    // A long frame that crosses three loop ends fires OnStepComplete three times.
    const int newSteps = mode == StepMode::Update ? std::max(0, completedLoops_ - previousLoops) : 0;

    if (!Apply(previousPosition, previousLoops, mode)) {
        return false;
    }
    if (mode == StepMode::Silent) {
        return false;
    }
    if (!Fire(TweenEvent::Update)) {
        return false;
    }
    if (position_ <= 0.0f && completedLoops_ <= 0 && !wasRewound && !Fire(TweenEvent::Rewind)) {
        return false;
    }
    for (int i = 0; i < newSteps; ++i) {
        if (!Fire(TweenEvent::StepComplete)) {
            return false;
        }
    }
    if (isComplete_ && !wasComplete && !Fire(TweenEvent::Complete)) {
        return false;
    }
    // A tween that finishes with auto-kill on goes straight to its kill and gets no OnPause.
    if (wasPlaying && !isPlaying_ && (!isComplete_ || !autoKill_) && !Fire(TweenEvent::Pause)) {
        return false;
    }
    return autoKill_ && isComplete_;
}

// A position at the full duration belongs to the loop just done, not to the next. Two Yoyo loops
// therefore end in cycle 1, which is inverse, and so back on the start value.
TweenCore::Playhead TweenCore::PlayheadAt(float position, int loops) const {
    Playhead playhead;
    if (loops > 0 && position >= duration_) {
        playhead.cycle = loops - 1;
        playhead.time = duration_;
        playhead.atEnd = true;
    } else {
        playhead.cycle = loops;
        playhead.time = position;
    }
    playhead.inverse = loopType_ == LoopType::Yoyo && playhead.cycle % 2 == 1;
    return playhead;
}

float TweenCore::EaseAt(const Playhead& playhead) const {
    if (duration_ <= 0.0f) {
        const float ratio = playhead.atEnd ? 1.0f : 0.0f;
        return playhead.inverse ? 1.0f - ratio : ratio;
    }
    // The time is mirrored before easing, so a backward loop retraces the same curve: 0.5 into a
    // loop of 2 is eased as 1.5.
    const float time = playhead.inverse ? duration_ - playhead.time : playhead.time;
    return EvaluateEase(ease_, time, duration_, overshoot_, period_);
}

bool TweenCore::Fire(TweenEvent event) {
    return FireCallback(callbacks_[static_cast<std::size_t>(event)]);
}

bool TweenCore::FireCallback(const TweenCallback& callback) {
    if (callback) {
        // A throwing callback must not leave the update pass half done: it is logged instead.
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error(std::string("Tween: a callback threw: ") + error.what() + "\n");
        }
    }
    // Answered even when no callback is set, so callers also learn of an earlier kill.
    return active_;
}

bool TweenCore::RefuseNested(std::string_view operation) const {
    if (parent_ == nullptr) {
        return false;
    }
    Log::Error("Tween: " + std::string(operation) +
               "() refused: the tween is nested in a sequence; control the sequence instead.\n");
    return true;
}

// Nesting is tested first, so a nested tween logs the error about its sequence and not the warning
// about having started.
bool TweenCore::RefuseLocked(std::string_view setting) const {
    if (RefuseNested(setting)) {
        return true;
    }
    if (!locked_) {
        return false;
    }
    Log::Warning("Tween: " + std::string(setting) + "() ignored: the tween has already started.\n");
    return true;
}

TweenCore& TweenCore::Root() {
    TweenCore* tween = this;
    while (tween->parent_ != nullptr) {
        tween = tween->parent_;
    }
    return *tween;
}

}  // namespace Engine
