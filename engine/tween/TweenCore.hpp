#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/InlineFunction.hpp"
#include "engine/tween/TweenTypes.hpp"

namespace Engine {

class TweenManager;
class SequenceCore;

using TweenCallback = InlineFunction<void()>;

enum class TweenEvent { Start, Play, Update, StepComplete, Complete, Pause, Rewind, Kill };

// The state and timeline of one running tween, tweener or sequence. Instances belong to the
// TweenManager's pools and are recycled after a kill; game code reaches them only through the
// generation-checked handles (Tween, Tweener<T>, Sequence).
//
// Time model: `position` runs 0..duration inside one loop and `completedLoops` counts loops done;
// a loop boundary reached exactly starts the next loop, so position == duration only once the
// tween is complete (or has zero duration).
class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    std::uint32_t Generation() const { return generation_; }
    bool IsActive() const { return active_; }
    bool IsSequence() const { return isSequence_; }
    bool IsNested() const { return parent_ != nullptr; }
    // Answers false, with a warning, on a killed tween.
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsStarted() const { return playedOnce_; }
    // The warning of a query on a dead handle.
    static void WarnDeadHandle(const char* query);

    void Play();
    void Pause();
    void TogglePause();
    void Restart(bool includeDelay, float changeDelayTo);
    void Rewind(bool includeDelay);
    void Complete(bool withCallbacks);
    void Kill(bool complete);

    // Settings. Loops, delay, relative, auto-kill and update type are fixed once the tween has
    // had its first update (or was added to a sequence); later calls are ignored with a warning.
    void SetEase(Ease ease, float overshootOrAmplitude, float period);
    void SetLoops(int loops, LoopType type);
    virtual void SetDelay(float seconds);
    void SetAutoKill(bool autoKill);
    void SetRelative(bool relative);
    void SetUpdate(UpdateType type, bool independentUpdate);
    // Takes effect on the next update; 0 freezes the tween.
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // A tween whose target is destroyed is killed instead of writing to it.
    void SetTarget(Object& target);
    bool HasTarget(const Object& target) const;
    void SetCallback(TweenEvent event, TweenCallback callback);

    float Duration(bool includeLoops) const;
    float Elapsed(bool includeLoops) const;
    int CompletedLoops() const { return completedLoops_; }
    int Loops() const { return loops_; }
    float Delay() const { return delay_; }
    float timeScale() const { return timeScale_; }
    bool autoKill() const { return autoKill_; }
    Ease ease() const { return ease_; }
    LoopType loopType() const { return loopType_; }

protected:
    enum class StepMode {
        Update,  // a playing step: every callback
        Goto,    // a jump (Complete): OnUpdate and OnComplete, no OnStart / OnPlay / OnStepComplete
        Silent,  // a rewind: the values are written, no callback fires
    };

    // Where a (position, completedLoops) pair sits: which loop and how far into it.
    struct Playhead {
        int cycle = 0;
        float time = 0.0f;
        bool atEnd = false;
        bool inverse = false;  // a Yoyo loop running backwards
    };

    TweenCore(TweenManager& manager, bool isSequence);

    // Reads start values (tweener) or orders the timeline (sequence); false kills the tween.
    virtual bool Startup() = 0;
    // Writes the state for the new position; false when the tween was killed meanwhile.
    virtual bool Apply(float previousPosition, int previousLoops, StepMode mode) = 0;
    // The value change one whole run leaves behind, in units of `change` (for Incremental outers).
    int NetCycles() const;
    // How many whole runs of an enclosing Incremental sequence came before this one.
    virtual void SetOuterCycles(int cycles) { outerCycles_ = cycles; }
    virtual void ResetState();

    // One update of a playing root tween; true when it must be auto-killed.
    bool Advance(float delta);
    // Moves the playhead and fires the callbacks of that move, in their fixed order; true when the
    // tween completed with auto-kill on (or failed its start-up) and must be killed.
    bool Goto(float toPosition, int toLoops, StepMode mode);
    Playhead PlayheadAt(float position, int loops) const;
    float EaseAt(const Playhead& playhead) const;
    // Calls a callback; false when the tween was killed by it (or before it).
    bool Fire(TweenEvent event);
    bool FireCallback(const TweenCallback& callback);
    bool RefuseNested(std::string_view operation) const;
    bool RefuseLocked(std::string_view setting) const;
    bool TargetDestroyed() const { return hasTarget_ && !target_; }
    TweenCore& Root();

    TweenManager& manager_;
    SequenceCore* parent_ = nullptr;

    float duration_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = DefaultOvershoot;
    float period_ = 0.0f;
    float delay_ = 0.0f;
    float elapsedDelay_ = 0.0f;
    float timeScale_ = 1.0f;
    UpdateType updateType_ = UpdateType::Normal;
    bool independentUpdate_ = false;
    bool autoKill_ = true;
    bool relative_ = false;
    bool linearOnly_ = false;  // shakes walk their path linearly whatever the ease

    bool active_ = false;
    bool locked_ = false;
    bool isPlaying_ = false;
    bool isComplete_ = false;
    bool playedOnce_ = false;
    bool startupDone_ = false;
    bool delayComplete_ = true;
    float position_ = 0.0f;
    int completedLoops_ = 0;
    int outerCycles_ = 0;

private:
    friend class TweenManager;
    friend class SequenceCore;

    void RewindInternal(bool includeDelay);

    const bool isSequence_;
    std::uint32_t generation_ = 1;
    std::size_t poolSlot_ = 0;
    std::size_t runningIndex_ = 0;
    bool hasTarget_ = false;
    Weak<Object> target_;
    std::array<TweenCallback, 8> callbacks_;
};

}  // namespace Engine
