/*
 * Flips a boolean on a click and mirrors it in the check graphic, which is updated before
 * listeners hear of the change.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Engine {

void Toggle::Awake() {
    Selectable::Awake();
    ShowCheck();
}

void Toggle::Start() {
    ShowCheck();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(value);
    onValueChanged.Emit(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowCheck();
}

void Toggle::ShowCheck() const {
    // The graphic is held weakly, so one that is unset or gone is skipped.
    if (Graphic* check = checkGraphic.get()) {
        check->SetEnabled(isOn_);
    }
}

void Toggle::OnClick() {
    if (playsPressSound) {
        UiSystem::Current().PlayPressSound(*this);
    }
    SetIsOn(!isOn_);
}

}  // namespace Engine
