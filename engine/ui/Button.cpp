/*
 * Turns a click into the optional press sound, then the onClick signal.
 */
#include "engine/ui/Button.hpp"

#include "engine/ui/UiSystem.hpp"

namespace Engine {

void Button::OnClick() {
    if (playsPressSound) {
        UiSystem::Current().PlayPressSound(*this);
    }
    onClick.Emit();
}

}  // namespace Engine
