#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine {

class RectTransform;

// A horizontal slider: value runs from minValue at the left of its rect to maxValue at the right.
// A press sets the value under the pointer and a drag of that press follows it (anywhere along the
// slider's width; past its ends the value stays at the end); Step moves it by stepSize, which the
// game's focus navigation does for Left and Right. onValueChanged is emitted only on a real change.
// It shows the value through two children it is given: fillRect's right edge and handleRect's
// centre sit at the value's place along the slider (their horizontal anchors are set).
class UiSlider : public Selectable {
public:
    Signal<float> onValueChanged;
    Weak<RectTransform> fillRect;
    Weak<RectTransform> handleRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // Values are rounded to whole numbers (a percentage).
    bool wholeNumbers = false;
    float stepSize = 0.1f;

    float value() const { return value_; }
    // Where the value lies between minValue (0) and maxValue (1).
    float normalizedValue() const;
    // Clamped to the range (and rounded with wholeNumbers).
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // By steps of stepSize: +1 right, -1 left.
    void Step(int steps);
    // The value a pointer at that canvas point gives.
    float ValueAt(Vector2 canvasPoint) const;

protected:
    void Start() override;
    void OnClick() override {}
    void OnPointerDown(Vector2 canvasPoint) override;
    void OnPointerDrag(Vector2 canvasPoint) override;

private:
    float Clamped(float value) const;
    void ShowValue() const;

    float value_ = 0.0f;
};

}  // namespace Engine
