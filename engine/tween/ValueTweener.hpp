#pragma once

#include "engine/tween/TweenerCore.hpp"

namespace Engine {

// A tweener whose start and end are of type TEnd (Euler angles for rotations, so a rotation
// and a move both take a Vector3); the typed handle Tweener<TEnd> talks to this.
template <class TEnd>
class ValueTweener : public TweenerCore {
public:
    // With snapStartValue the start becomes the target's current value (once the tween has
    // started); the tween then goes back to 0 without pausing, so it continues from there.
    void ChangeEndValue(const TEnd& end, float newDuration, bool snapStartValue) {
        if (!BeginValueChange("ChangeEndValue")) {
            return;
        }
        SetEndValue(end);
        FinishValueChange(newDuration, snapStartValue ? StartSource::Snap : StartSource::Keep);
    }

    void ChangeStartValue(const TEnd& start, float newDuration) {
        if (!BeginValueChange("ChangeStartValue")) {
            return;
        }
        SetStartValue(start);
        FinishValueChange(newDuration, StartSource::Given);
    }

    void ChangeValues(const TEnd& start, const TEnd& end, float newDuration) {
        if (!BeginValueChange("ChangeValues")) {
            return;
        }
        SetStartValue(start);
        SetEndValue(end);
        FinishValueChange(newDuration, StartSource::Given);
    }

    // Rounds every written component half-to-even; plugins without numbers ignore it.
    void SetSnapping(bool snapping) {
        if (active_ && !RefuseLocked("SetSnapping")) {
            ApplySnapping(snapping);
        }
    }

protected:
    using TweenerCore::TweenerCore;

    virtual void SetEndValue(const TEnd& end) = 0;
    virtual void SetStartValue(const TEnd& start) = 0;
    virtual void ApplySnapping(bool snapping) = 0;
};

}  // namespace Engine
