/*
 * Delays a requested show to a later frame and hides the visible popup on a fitting click. Show
 * only records the request; Update passes it to BeginShow and then checks for a released pointer.
 */
#include "engine/ui/Popup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Engine {

Popup::Popup() {
    autoHideAfter = 3.0f;
}

void Popup::Show(bool instant) {
    gameObject().SetActive(true);
    pending_ = true;
    pendingInstant_ = instant;
    requestedFrame_ = Time::frameCount();
}

void Popup::Awake() {
    View::Awake();
    EnableUpdate();
}

void Popup::Update() {
    // Asked for in frame 10, the show begins in frame 11 at the earliest. Another Show before then
    // restarts the wait and replaces the instant flag.
    if (pending_ && Time::frameCount() > requestedFrame_) {
        pending_ = false;
        BeginShow(pendingInstant_);
    }
    if (state() == State::Visible && Input::GetPointerUp() && HidesOnClickAt(Input::pointerPosition())) {
        Hide();
    }
}

bool Popup::HidesOnClickAt(Vector2 point) const {
    if (hideOnAnyClick) {
        return true;
    }
    const UiSystem& ui = UiSystem::Current();
    const int hit = ui.Raycast(point);
    if (hit < 0) {
        return false;
    }
    const UiSystem::Element& element = ui.elements()[static_cast<std::size_t>(hit)];
    const Transform& at = element.rect->transform();
    // Tested before the container, so an overlay placed inside the popup still follows
    // hideOnOverlayClick.
    if (const RectTransform* dim = overlay.get(); dim != nullptr && at.IsChildOf(dim->transform())) {
        return hideOnOverlayClick;
    }
    // A control inside the popup does its own work; its background is the container.
    return hideOnContainerClick && at.IsChildOf(transform()) && element.control == nullptr;
}

}  // namespace Engine
