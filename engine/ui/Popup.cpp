#include "engine/ui/Popup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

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
    if (pending_ && Time::frameCount() > requestedFrame_) {
        pending_ = false;
        BeginShow(pendingInstant_);
    }
}

}  // namespace Engine
