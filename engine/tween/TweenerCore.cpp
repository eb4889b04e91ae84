#include "engine/tween/TweenerCore.hpp"

#include "engine/tween/TweenManager.hpp"

namespace Engine {

bool TweenerCore::Startup() {
    locked_ = true;
    if (TargetDestroyed()) {
        return false;
    }
    if (startGiven_) {
        RecomputeChange();
    } else {
        CaptureStart(relative_);
    }
    startupDone_ = true;
    return true;
}

bool TweenerCore::Apply(float /*previousPosition*/, int /*previousLoops*/, StepMode /*mode*/) {
    if (TargetDestroyed()) {
        // A destroyed target takes its whole tween (the enclosing sequence too) with it.
        manager_.MarkForKill(Root());
        return false;
    }
    const Playhead playhead = PlayheadAt(position_, completedLoops_);
    const int ownCycles = loopType_ == LoopType::Incremental ? playhead.cycle : 0;
    WriteValue(EaseAt(playhead), ownCycles + outerCycles_ * NetCycles());
    return true;
}

void TweenerCore::ResetState() {
    TweenCore::ResetState();
    startGiven_ = false;
    ResetValues();
}

bool TweenerCore::BeginValueChange(std::string_view operation) const {
    return active_ && !RefuseNested(operation);
}

void TweenerCore::FinishValueChange(float newDuration, StartSource source) {
    TweenManager::CallbackScope scope(manager_);
    relative_ = false;
    if (source == StartSource::Given) {
        startGiven_ = true;
    }
    if (startupDone_) {
        if (source == StartSource::Snap) {
            if (TargetDestroyed()) {
                manager_.MarkForKill(*this);
                return;
            }
            CaptureStart(false);
        } else {
            RecomputeChange();
        }
    }
    if (newDuration > 0.0f) {
        duration_ = newDuration;
    }
    // Back to the start without pausing: a playing tween runs the new path from here.
    if (startupDone_) {
        Goto(0.0f, 0, StepMode::Silent);
    }
}

}  // namespace Engine
