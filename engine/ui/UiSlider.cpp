/*
 * Maps one value to and from a place along the slider's width. Press, drag and Step all end in
 * SetValue, which clamps, drops an unchanged result, and otherwise stores the value, moves the
 * children and notifies last.
 */
#include "engine/ui/UiSlider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.hpp"

namespace Engine {

float UiSlider::normalizedValue() const {
    // An empty or reversed range reads as 0, which also avoids dividing by zero.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

float UiSlider::Clamped(float value) const {
    // std::clamp needs its lower bound first, so a reversed range is put in order.
    const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(clamped) : clamped;
}

void UiSlider::SetValue(float value) {
    // Compared after clamping, so dragging on past an end stays silent.
    const float next = Clamped(value);
    if (next == value_) {
        return;
    }
    SetValueWithoutNotify(next);
    onValueChanged.Emit(value_);
}

void UiSlider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
    ShowValue();
}

void UiSlider::Step(int steps) {
    SetValue(value_ + static_cast<float>(steps) * stepSize);
}

float UiSlider::ValueAt(Vector2 canvasPoint) const {
    const Rect& area = rectTransform().worldRect();
    const float t = area.width > 0.0f ? std::clamp((canvasPoint.x - area.x) / area.width, 0.0f, 1.0f) : 0.0f;
    // With a range of 10 to 30, a pointer a quarter of the way along gives 15.
    return minValue + t * (maxValue - minValue);
}

void UiSlider::Start() {
    ShowValue();
}

void UiSlider::OnPointerDown(Vector2 canvasPoint) {
    SetValue(ValueAt(canvasPoint));
}

void UiSlider::OnPointerDrag(Vector2 canvasPoint) {
    SetValue(ValueAt(canvasPoint));
}

void UiSlider::ShowValue() const {
    // The range is public and may have changed since the value was set, so the place is clamped
    // again.
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (RectTransform* fill = fillRect.get()) {
        fill->SetAnchorMax({t, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->SetAnchorMin({t, handle->anchorMin().y});
        handle->SetAnchorMax({t, handle->anchorMax().y});
    }
}

}  // namespace Engine
