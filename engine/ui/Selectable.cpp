/*
 * Links a control to its element's RectTransform and shows its state as a tint and sprite on a
 * graphic.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"

namespace Engine {

RectTransform& Selectable::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Selectable::Awake() {
    rect_ = &RectTransform::Of(gameObject());
    rect_->selectable_ = this;
}

void Selectable::OnDisable() {
    // Keeps the graphic from staying in a pressed or highlighted look after the control is
    // disabled.
    ApplyState(State::Normal);
}

void Selectable::OnDestroy() {
    if (rect_ != nullptr && rect_->selectable_ == this) {
        rect_->selectable_ = nullptr;
    }
}

void Selectable::ApplyState(State state) {
    state_ = state;
    // A set target wins over the element's own graphic; rect_ is null until Awake has run.
    Graphic* target = targetGraphic ? targetGraphic.get() : (rect_ != nullptr ? rect_->graphic() : nullptr);
    if (target == nullptr) {
        return;
    }
    const Look& look = state == State::Highlighted ? highlighted
                       : state == State::Pressed   ? pressed
                       : state == State::Disabled  ? disabled
                                                   : normal;
    target->stateTint_ = look.tint;
    if (auto* image = dynamic_cast<UiImage*>(target)) {
        // A look without a sprite writes null, which clears the previous state's override.
        image->overrideSprite = look.sprite;
    }
}

}  // namespace Engine
