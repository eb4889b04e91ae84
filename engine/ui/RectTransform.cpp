/*
 * Computes an element's rect from its anchors, pivot, position and size delta. LayOutIn does the
 * arithmetic for a given parent rect, while rect() climbs the parents to find that rect first. The
 * offsets are not stored: they are derived from position and size delta, and their setters write
 * back to both.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* found = object.GetComponent<RectTransform>()) {
        return *found;
    }
    return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    // Parts added before the RectTransform registered nowhere; pick them up now.
    if (graphic_ == nullptr) {
        graphic_ = GetComponent<Graphic>();
    }
    if (selectable_ == nullptr) {
        selectable_ = GetComponent<Selectable>();
    }
    if (group_ == nullptr) {
        group_ = GetComponent<CanvasGroup>();
    }
    if (canvas_ == nullptr) {
        canvas_ = GetComponent<Canvas>();
    }
    if (mask_ == nullptr) {
        mask_ = GetComponent<RectMask>();
    }
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// With width 100, pivot 0.5 and position 0, the low offset is -50. Setting it to -30 is a change
// of 20: the width becomes 80 and the position 10, so the high offset stays at 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 change = value - offsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vector2{change.x * (1.0f - pivot_.x), change.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vector2{change.x * pivot_.x, change.y * pivot_.y};
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// In a parent 1000 wide at x 0, anchors 0 and 1, size delta -100, pivot 0.5 and position 0 give a
// width of 900 with the pivot at 500, so the left edge lies at 50.
Rect RectTransform::LayOutIn(const Rect& parent) const {
    const Vector2 anchorLow{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    const Vector2 anchorHigh{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    const Vector2 size = (anchorHigh - anchorLow) + sizeDelta_;
    const Vector2 pivotAt =
        anchorLow +
        Vector2{(anchorHigh.x - anchorLow.x) * pivot_.x, (anchorHigh.y - anchorLow.y) * pivot_.y} +
        anchoredPosition_;
    return {pivotAt.x - pivot_.x * size.x, pivotAt.y - pivot_.y * size.y, size.x, size.y};
}

// Recurses through the parent rects on every call, so the cost grows with depth. An active canvas
// on the element ends the climb; a disabled one is passed over. Local scales are not applied.
Rect RectTransform::rect() const {
    Rect parent = CanvasScaler::CanvasRect();
    if (canvas_ != nullptr && canvas_->isActiveAndEnabled()) {
        parent = canvas_->RootRect();
        // The root fills its canvas' rect whatever its own values.
        return {-pivot_.x * parent.width, -pivot_.y * parent.height, parent.width, parent.height};
    }
    if (const RectTransform* up = parentRect()) {
        const Rect above = up->rect();
        // Only the parent's size matters, since just the width and height of the layout are used
        // below.
        parent = {0.0f, 0.0f, above.width, above.height};
    }
    const Rect laidOut = LayOutIn(parent);
    return {-pivot_.x * laidOut.width, -pivot_.y * laidOut.height, laidOut.width, laidOut.height};
}

}  // namespace Engine
