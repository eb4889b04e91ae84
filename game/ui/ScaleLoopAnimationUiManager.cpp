/*
 * Runs one looping scale sequence that is built once and then restarted or rewound as the view
 * shows and hides. Start builds it before connecting the signals, since their handlers use it. A
 * show goes through a delayed coroutine, whose handle lets a hide or the component's end cancel a
 * start that is still waiting.
 */
#include "game/ui/ScaleLoopAnimationUiManager.hpp"

#include "engine/routines/Timing.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/View.hpp"

void ScaleLoopAnimationUiManager::Start() {
    Build();
    if (Engine::View* shown = view.get()) {
        showConnection_ = shown->showStarted.Connect([this] { StartSequence(); });
        hideConnection_ = shown->hideFinished.Connect([this] { ResetSequence(); });
        connected_ = true;
    }
    if (playOnStart) {
        StartSequence();
    }
}

void ScaleLoopAnimationUiManager::Build() {
    // Read before any tween runs, so it is the authored scale: at 2 with a multiplier of 1.5, the
    // tween's target is 3.
    defaultScale_ = transform().localScale();
    animationSequence_ = Engine::TweenManager::Instance().CreateSequence();
    animationSequence_.Append(
        Engine::TransformTweens::Scale(transform(), defaultScale_ * scaleMultiplier, loopDuration)
            .SetEase(easeType));
    // -1 loops without end; auto-kill is off because the same sequence is restarted on later
    // shows.
    animationSequence_.SetDelay(loopDelay).SetLoops(-1, loopType).SetAutoKill(false);
}

void ScaleLoopAnimationUiManager::StartSequence() {
    // Drops a start still waiting, so two calls within startingDelay lead to one restart, timed
    // from the second.
    Engine::Timing::KillCoroutines(sequenceRoutineHandle_);
    sequenceRoutineHandle_ = Engine::Timing::RunCoroutine(ExecuteAnimation());
}

Engine::Routine ScaleLoopAnimationUiManager::ExecuteAnimation() {
    co_yield Engine::Timing::WaitForSeconds(startingDelay);
    animationSequence_.Restart();
}

void ScaleLoopAnimationUiManager::ResetSequence() {
    // Without this, a start still waiting would set the pulse going after the reset.
    Engine::Timing::KillCoroutines(sequenceRoutineHandle_);
    animationSequence_.Rewind();
    transform().SetLocalScale(defaultScale_);
}

void ScaleLoopAnimationUiManager::OnDestroy() {
    Engine::Timing::KillCoroutines(sequenceRoutineHandle_);
    animationSequence_.Kill();
    if (connected_) {
        if (Engine::View* shown = view.get()) {
            shown->showStarted.Disconnect(showConnection_);
            shown->hideFinished.Disconnect(hideConnection_);
        }
        connected_ = false;
    }
}
