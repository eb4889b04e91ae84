#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "game/ui/GroupType.hpp"
#include "game/ui/SelectableElementBase.hpp"

// Keeps one element of a row of buttons selected: the selected one shows its outline (image
// outlineIndex of its pictures, alpha 1) and its button is locked, unless deselectionOnSameElement,
// where selecting it again hides the outline instead and it stays the current element.
class SelectionBehaviour : public Engine::Component {
public:
    std::vector<SelectableElementBase> selectableElementBaseCollection;
    int outlineIndex = 0;
    bool deselectionOnSameElement = false;

    ::GroupType GroupType() const { return groupType_; }
    bool CurrentlyActive() const { return currentlyActive_; }
    // False deselects the current element as well.
    void SetCurrentlyActive(bool value);
    // -1 for none.
    int CurrentSelectedLocalElement() const { return currentSelectedElement_; }
    // An index outside the elements throws ArgumentOutOfRangeException and changes nothing.
    void SetCurrentSelectedLocalElement(int value);

    virtual ~SelectionBehaviour() = default;

protected:
    // The position among the object's siblings, 0 for the first child.
    void Awake() override;
    virtual void SelectElement(SelectableElementBase& elementToSelect);
    virtual void DeselectElement(SelectableElementBase& elementToDeselect);

private:
    SelectableElementBase& Element(int index);
    void SetOutlineAlpha(SelectableElementBase& element, float alpha) const;

    ::GroupType groupType_ = ::GroupType::None;
    bool currentlyActive_ = false;
    int currentSelectedElement_ = -1;
};
