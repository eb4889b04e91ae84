#include "engine/ui/ScrollRect.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Engine {

namespace {

// Below this speed a glide has stopped.
constexpr float StillSpeed = 1.0f;
// How much of a new frame's speed enters the drag's velocity: smooths a jittery pointer.
constexpr float DragVelocityBlend = 0.5f;

// The shift along one axis that brings [low, high] back over [viewLow, viewHigh]; a content
// smaller than the view stays with its low edge on the view's.
float Correction(float low, float high, float viewLow, float viewHigh) {
    if (high - low <= viewHigh - viewLow) {
        return viewLow - low;
    }
    if (low > viewLow) {
        return viewLow - low;
    }
    if (high < viewHigh) {
        return viewHigh - high;
    }
    return 0.0f;
}

}  // namespace

void ScrollRect::Awake() {
    rect_ = &RectTransform::Of(gameObject());
    EnableUpdate();
}

void ScrollRect::Update() {
    const float delta = Time::unscaledDeltaTime();
    Drag(delta);
    if (!dragging_) {
        Glide(delta);
    }
}

void ScrollRect::Drag(float delta) {
    UiSystem& ui = UiSystem::Current();
    if (Input::GetPointerDown() && !dragging_) {
        const int hit = ui.Raycast(Input::pointerDownPosition());
        if (hit >= 0 &&
            (ui.elements()[static_cast<std::size_t>(hit)].rect == rect_ ||
             ui.elements()[static_cast<std::size_t>(hit)].rect->transform().IsChildOf(transform()))) {
            dragging_ = true;
            passedThreshold_ = false;
            lastPointer_ = Input::pointerDownPosition();
            velocity_ = Vector2::zero();
        }
    }
    if (!dragging_) {
        return;
    }
    const Vector2 pointer = Input::pointerPosition();
    if (!passedThreshold_) {
        const Vector2 moved = pointer - Input::pointerDownPosition();
        if (std::abs(moved.x) >= dragThreshold || std::abs(moved.y) >= dragThreshold) {
            passedThreshold_ = true;
            ui.CancelPress();
        }
    }
    if (passedThreshold_) {
        const Vector2 step = pointer - lastPointer_;
        MoveContent(step);
        if (delta > 0.0f) {
            const Vector2 frameVelocity = step / delta;
            velocity_ = velocity_ * (1.0f - DragVelocityBlend) + frameVelocity * DragVelocityBlend;
        }
    }
    lastPointer_ = pointer;
    if (!Input::GetPointerHeld() || Input::GetPointerUp()) {
        dragging_ = false;
    }
}

void ScrollRect::Glide(float delta) {
    if (velocity_.sqrMagnitude() == 0.0f || delta <= 0.0f) {
        // Still, the content is kept over the view: one moved or resized by code settles there.
        MoveContent({});
        return;
    }
    const Vector2 taken = MoveContent(velocity_ * delta);
    velocity_ = velocity_ * std::pow(decelerationRate, delta);
    // Against an edge the glide stops on that axis.
    if (taken.x != 0.0f) {
        velocity_.x = 0.0f;
    }
    if (taken.y != 0.0f) {
        velocity_.y = 0.0f;
    }
    if (velocity_.magnitude() < StillSpeed) {
        velocity_ = Vector2::zero();
    }
}

Vector2 ScrollRect::MoveContent(Vector2 offset) const {
    RectTransform* moved = content.get();
    if (moved == nullptr) {
        return {};
    }
    const Vector2 allowed{horizontal ? offset.x : 0.0f, vertical ? offset.y : 0.0f};
    moved->SetAnchoredPosition(moved->anchoredPosition() + allowed);
    // Where the content lies against the view, from the view's rect and the content's place in it
    // (the last layout's sizes, the new position).
    const Rect view = rect_->rect();
    const Rect own = moved->rect();
    const Vector2 pivotAt =
        Vector2{view.x, view.y} +
        Vector2{view.width *
                    (moved->anchorMin().x + (moved->anchorMax().x - moved->anchorMin().x) * moved->pivot().x),
                view.height * (moved->anchorMin().y +
                               (moved->anchorMax().y - moved->anchorMin().y) * moved->pivot().y)} +
        moved->anchoredPosition();
    const float low = pivotAt.x + own.x;
    const float bottom = pivotAt.y + own.y;
    const Vector2 correction{
        horizontal ? Correction(low, low + own.width, view.x, view.x + view.width) : 0.0f,
        vertical ? Correction(bottom, bottom + own.height, view.y, view.y + view.height) : 0.0f};
    moved->SetAnchoredPosition(moved->anchoredPosition() + correction);
    return correction;
}

}  // namespace Engine
