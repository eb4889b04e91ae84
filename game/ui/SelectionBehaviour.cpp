/*
 * Tracks which element of a collection is selected and passes each change through the
 * SelectElement and DeselectElement hooks, which set the outline and the button lock. An index of
 * -1 means none, and other indices go through the range check in Element.
 */
#include "game/ui/SelectionBehaviour.hpp"

#include <string>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiImage.hpp"

void SelectionBehaviour::Awake() {
    groupType_ = static_cast<::GroupType>(transform().GetSiblingIndex());
}

void SelectionBehaviour::SetCurrentlyActive(bool value) {
    currentlyActive_ = value;
    if (!value) {
        SetCurrentSelectedLocalElement(-1);
    }
}

void SelectionBehaviour::SetCurrentSelectedLocalElement(int value) {
    if (value != -1) {
        // Called only for its range check, so a bad index throws before the old element is
        // deselected.
        Element(value);
    }
    const int current = currentSelectedElement_;
    if (value != current) {
        if (current != -1) {
            DeselectElement(Element(current));
        }
        // Changed between the two hooks: DeselectElement still sees the old index, SelectElement
        // already sees the new one.
        currentSelectedElement_ = value;
        if (value != -1) {
            SelectElement(Element(value));
        }
    } else if (value != -1 && deselectionOnSameElement) {
        // The index stays as it is, so selecting this element again comes back here and does not
        // show the outline; another element or -1 has to be set first.
        DeselectElement(Element(value));
    }
}

void SelectionBehaviour::SelectElement(SelectableElementBase& elementToSelect) {
    // A locked button could not be clicked a second time, so the lock applies only when
    // reselecting has no effect.
    if (!deselectionOnSameElement) {
        if (Engine::Button* button = elementToSelect.hitbox.get()) {
            button->SetInteractable(false);
        }
    }
    SetOutlineAlpha(elementToSelect, 1.0f);
}

void SelectionBehaviour::DeselectElement(SelectableElementBase& elementToDeselect) {
    if (Engine::Button* button = elementToDeselect.hitbox.get()) {
        button->SetInteractable(true);
    }
    SetOutlineAlpha(elementToDeselect, 0.0f);
}

SelectableElementBase& SelectionBehaviour::Element(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= selectableElementBaseCollection.size()) {
        throw Engine::ArgumentOutOfRangeException("index", std::to_string(index),
                                                  "Index was out of range. Must be non-negative and less "
                                                  "than the size of the collection.");
    }
    return selectableElementBaseCollection[static_cast<std::size_t>(index)];
}

void SelectionBehaviour::SetOutlineAlpha(SelectableElementBase& element, float alpha) const {
    // Unlike a bad element index, an outlineIndex with no image is accepted: the element simply
    // has no outline to change.
    if (outlineIndex < 0 || static_cast<std::size_t>(outlineIndex) >= element.imageCollection.size()) {
        return;
    }
    if (Engine::UiImage* outline = element.imageCollection[static_cast<std::size_t>(outlineIndex)].get()) {
        outline->color.a = alpha;
    }
}
