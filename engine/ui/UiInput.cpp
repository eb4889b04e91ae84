#include "engine/ui/UiInput.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Engine {

Vector2 UiInput::PressPoint(const Selectable& control) {
    return control.rectTransform().worldRect().center();
}

Selectable* UiInput::FindPressable(std::string_view name) {
    UiSystem& ui = UiSystem::Current();
    ui.Refresh();
    for (const UiSystem::Element& element : ui.elements()) {
        Selectable* control = element.rect->selectable();
        if (control == nullptr || control != element.control || !element.interactable ||
            element.alpha <= 0.0f || control->gameObject().name() != name) {
            continue;
        }
        if (ui.ControlAt(PressPoint(*control)) == control) {
            return control;
        }
    }
    return nullptr;
}

bool UiInput::Press(std::string_view name) {
    Selectable* control = FindPressable(name);
    if (control == nullptr) {
        return false;
    }
    Input::PushTap(PressPoint(*control));
    return true;
}

}  // namespace Engine
