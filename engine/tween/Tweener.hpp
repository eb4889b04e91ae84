#pragma once

#include "engine/tween/BasicTween.hpp"
#include "engine/tween/ValueTweener.hpp"

namespace Engine {

// A handle to a tween of one value whose start and end are of type TEnd (Euler angles in
// degrees for rotations). Adds the value changes to what every handle does.
template <class TEnd>
class Tweener : public BasicTween<Tweener<TEnd>> {
public:
    Tweener() = default;

    // Sets a new end (and a new duration when > 0). Once the tween has started, snapStartValue
    // takes the target's current value as the new start; the tween then goes back to 0 without
    // pausing, writing the start value (no OnUpdate). Refused for a nested tween.
    Tweener& ChangeEndValue(const TEnd& end, float newDuration = -1.0f, bool snapStartValue = false) {
        if (ValueTweener<TEnd>* tween = Typed()) {
            tween->ChangeEndValue(end, newDuration, snapStartValue);
        }
        return *this;
    }
    Tweener& ChangeEndValue(const TEnd& end, bool snapStartValue) {
        return ChangeEndValue(end, -1.0f, snapStartValue);
    }
    Tweener& ChangeStartValue(const TEnd& start, float newDuration = -1.0f) {
        if (ValueTweener<TEnd>* tween = Typed()) {
            tween->ChangeStartValue(start, newDuration);
        }
        return *this;
    }
    Tweener& ChangeValues(const TEnd& start, const TEnd& end, float newDuration = -1.0f) {
        if (ValueTweener<TEnd>* tween = Typed()) {
            tween->ChangeValues(start, end, newDuration);
        }
        return *this;
    }
    // Rounds every written component half-to-even (0.5 -> 0, 1.5 -> 2).
    Tweener& SetSnapping(bool snapping = true) {
        if (ValueTweener<TEnd>* tween = Typed()) {
            tween->SetSnapping(snapping);
        }
        return *this;
    }

private:
    friend class TweenManager;
    explicit Tweener(ValueTweener<TEnd>* tween) : BasicTween<Tweener<TEnd>>(tween) {}

    ValueTweener<TEnd>* Typed() const {
        TweenCore* core = this->Core();
        // Only ValueTweener<TEnd> objects ever build this handle type.
        return core != nullptr && core->IsActive() ? static_cast<ValueTweener<TEnd>*>(core) : nullptr;
    }
};

}  // namespace Engine
