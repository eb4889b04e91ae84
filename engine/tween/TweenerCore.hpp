#pragma once

#include <string_view>

#include "engine/tween/TweenCore.hpp"

namespace Engine {

// A tween of one value through a getter and a setter. The value logic (how start, end and the
// eased progress make the written value) lives in a plugin, see PluginTweener.
class TweenerCore : public TweenCore {
protected:
    enum class StartSource {
        Keep,   // keep the start read at startup
        Snap,   // re-read the target's current value
        Given,  // the caller gave the start
    };

    explicit TweenerCore(TweenManager& manager) : TweenCore(manager, false) {}

    // Reads the target as the start value (an end given as relative becomes start + end).
    virtual void CaptureStart(bool relative) = 0;
    // Start or end changed: works out the change again.
    virtual void RecomputeChange() = 0;
    // Writes the value at an eased progress, `cycles` whole changes past the start.
    virtual void WriteValue(float eased, int cycles) = 0;
    virtual void ResetValues() = 0;

    bool Startup() override;
    bool Apply(float previousPosition, int previousLoops, StepMode mode) override;
    void ResetState() override;

    // The shared part of ChangeEndValue / ChangeStartValue / ChangeValues.
    bool BeginValueChange(std::string_view operation) const;
    void FinishValueChange(float newDuration, StartSource source);

private:
    bool startGiven_ = false;
};

}  // namespace Engine
