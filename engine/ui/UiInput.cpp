/*
 * Works controls and pages by object name. FindPressable and GoToPage refresh the UI's element
 * list before searching it, and Press falls back to a page search over the list FindPressable has
 * just refreshed. A control is tapped through Input, while a page's scroll view is called
 * directly.
 */
#include "engine/ui/UiInput.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/PageScrollView.hpp"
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
        // Elements below a control carry it too, so the compare with the element's own selectable
        // keeps a button and leaves out its label.
        if (control == nullptr || control != element.control || !element.interactable ||
            element.alpha <= 0.0f || control->gameObject().name() != name) {
            continue;
        }
        // Names may repeat, so a covered control does not end the search: a later one may be
        // reachable.
        if (ui.ControlAt(PressPoint(*control)) == control) {
            return control;
        }
    }
    return nullptr;
}

namespace {

// Over the last layout.
bool GoToLaidOutPage(const UiSystem& ui, std::string_view name) {
    for (const UiSystem::Element& element : ui.elements()) {
        PageScrollView* pages = element.rect->gameObject().GetComponent<PageScrollView>();
        const RectTransform* content = pages != nullptr ? pages->content.get() : nullptr;
        if (content == nullptr || element.alpha <= 0.0f) {
            continue;
        }
        const Transform& row = content->transform();
        // A page's number is its child index, and inactive children count as well.
        for (std::size_t page = 0; page < row.childCount(); ++page) {
            if (row.GetChild(page).gameObject().name() == name) {
                pages->GoToScreen(static_cast<int>(page));
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool UiInput::Press(std::string_view name) {
    Selectable* control = FindPressable(name);
    if (control == nullptr) {
        return GoToLaidOutPage(UiSystem::Current(), name);
    }
    Input::PushTap(PressPoint(*control));
    return true;
}

bool UiInput::GoToPage(std::string_view name) {
    UiSystem& ui = UiSystem::Current();
    ui.Refresh();
    return GoToLaidOutPage(ui, name);
}

}  // namespace Engine
