#pragma once

#include <cstdint>
#include <utility>

#include "engine/tween/TweenCore.hpp"

namespace Engine {

class TweenManager;
class Sequence;
class Tween;

// What every tween handle can do. A handle names one tween by address and generation: once the
// tween is killed and its object recycled, the handle goes dead. Calls on a dead (or empty)
// handle do nothing, IsActive() answers false, and IsPlaying() / IsComplete() answer false with a
// warning. Handles are cheap values; keep them across frames. They must not outlive the Runtime.
// Setters return the handle, so settings chain: manager.To(...).SetEase(Ease::Linear).Play().
template <class Derived>
class BasicTween {
public:
    bool IsActive() const {
        const TweenCore* core = Core();
        return core != nullptr && core->IsActive();
    }
    bool IsPlaying() const { return Live("IsPlaying") && core_->IsPlaying(); }
    bool IsComplete() const { return Live("IsComplete") && core_->IsComplete(); }
    // Has had its first step (OnStart has fired).
    bool IsStarted() const { return IsActive() && core_->IsStarted(); }
    bool IsNested() const { return IsActive() && core_->IsNested(); }

    // Starts or resumes; a complete tween stays complete (no-op).
    Derived& Play() {
        return Do([](TweenCore& t) { t.Play(); });
    }
    Derived& Pause() {
        return Do([](TweenCore& t) { t.Pause(); });
    }
    Derived& TogglePause() {
        return Do([](TweenCore& t) { t.TogglePause(); });
    }
    // Back to the start and playing; changeDelayTo >= 0 replaces a tweener's delay.
    Derived& Restart(bool includeDelay = true, float changeDelayTo = -1.0f) {
        return Do([&](TweenCore& t) { t.Restart(includeDelay, changeDelayTo); });
    }
    // Back to the start, paused, with the start values written.
    Derived& Rewind(bool includeDelay = true) {
        return Do([&](TweenCore& t) { t.Rewind(includeDelay); });
    }
    // Jumps to the end (no-op on an infinite tween); auto-kill then kills it.
    Derived& Complete(bool withCallbacks = false) {
        return Do([&](TweenCore& t) { t.Complete(withCallbacks); });
    }
    // Inside a tween callback the kill happens at the end of the update pass.
    void Kill(bool complete = false) {
        Do([&](TweenCore& t) { t.Kill(complete); });
    }

    // Unset eases as OutQuad. overshoot drives the Back eases, amplitude and period the Elastic.
    Derived& SetEase(Ease ease, float overshootOrAmplitude = DefaultOvershoot, float period = 0.0f) {
        return Do([&](TweenCore& t) { t.SetEase(ease, overshootOrAmplitude, period); });
    }
    // -1 loops forever; 0 counts as 1.
    Derived& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&](TweenCore& t) { t.SetLoops(loops, type); });
    }
    Derived& SetDelay(float seconds) {
        return Do([&](TweenCore& t) { t.SetDelay(seconds); });
    }
    Derived& SetAutoKill(bool autoKill = true) {
        return Do([&](TweenCore& t) { t.SetAutoKill(autoKill); });
    }
    // The end value is an offset from the start value read at startup.
    Derived& SetRelative(bool relative = true) {
        return Do([&](TweenCore& t) { t.SetRelative(relative); });
    }
    // Independent tweens run on unscaled time (they go on while the game's time scale is 0).
    Derived& SetUpdate(bool independentUpdate) { return SetUpdate(UpdateType::Normal, independentUpdate); }
    Derived& SetUpdate(UpdateType type, bool independentUpdate = false) {
        return Do([&](TweenCore& t) { t.SetUpdate(type, independentUpdate); });
    }
    Derived& SetTimeScale(float scale) {
        return Do([&](TweenCore& t) { t.SetTimeScale(scale); });
    }
    Derived& SetTarget(Object& target) {
        return Do([&](TweenCore& t) { t.SetTarget(target); });
    }

    template <class F>
    Derived& OnStart(F&& callback) {
        return On(TweenEvent::Start, std::forward<F>(callback));
    }
    template <class F>
    Derived& OnPlay(F&& callback) {
        return On(TweenEvent::Play, std::forward<F>(callback));
    }
    template <class F>
    Derived& OnUpdate(F&& callback) {
        return On(TweenEvent::Update, std::forward<F>(callback));
    }
    template <class F>
    Derived& OnStepComplete(F&& callback) {
        return On(TweenEvent::StepComplete, std::forward<F>(callback));
    }
    template <class F>
    Derived& OnComplete(F&& callback) {
        return On(TweenEvent::Complete, std::forward<F>(callback));
    }
    template <class F>
    Derived& OnPause(F&& callback) {
        return On(TweenEvent::Pause, std::forward<F>(callback));
    }
    template <class F>
    Derived& OnRewind(F&& callback) {
        return On(TweenEvent::Rewind, std::forward<F>(callback));
    }
    template <class F>
    Derived& OnKill(F&& callback) {
        return On(TweenEvent::Kill, std::forward<F>(callback));
    }

    // Seconds; with loops, infinity for an infinite tween. 0 on a dead handle.
    float Duration(bool includeLoops = true) const {
        return IsActive() ? core_->Duration(includeLoops) : 0.0f;
    }
    float Elapsed(bool includeLoops = true) const { return IsActive() ? core_->Elapsed(includeLoops) : 0.0f; }
    int CompletedLoops() const { return IsActive() ? core_->CompletedLoops() : 0; }
    int Loops() const { return IsActive() ? core_->Loops() : 0; }
    float Delay() const { return IsActive() ? core_->Delay() : 0.0f; }
    float timeScale() const { return IsActive() ? core_->timeScale() : 0.0f; }

protected:
    template <class>
    friend class BasicTween;
    friend class TweenManager;
    friend class Sequence;
    friend class Tween;

    BasicTween() = default;
    BasicTween(TweenCore* core, std::uint32_t generation) : core_(core), generation_(generation) {}
    explicit BasicTween(TweenCore* core)
        : core_(core), generation_(core != nullptr ? core->Generation() : 0) {}

    // The tween while the handle still names it (even if just killed), else null.
    TweenCore* Core() const {
        return core_ != nullptr && core_->Generation() == generation_ ? core_ : nullptr;
    }

    template <class F>
    Derived& Do(F&& action) {
        if (TweenCore* core = Core(); core != nullptr && core->IsActive()) {
            action(*core);
        }
        return static_cast<Derived&>(*this);
    }

    template <class F>
    Derived& On(TweenEvent event, F&& callback) {
        return Do([&](TweenCore& t) { t.SetCallback(event, TweenCallback(std::forward<F>(callback))); });
    }

    bool Live(const char* query) const {
        if (IsActive()) {
            return true;
        }
        TweenCore::WarnDeadHandle(query);
        return false;
    }

    TweenCore* core_ = nullptr;
    std::uint32_t generation_ = 0;
};

}  // namespace Engine
