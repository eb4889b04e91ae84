/*
 * Checks how one element of a row is held as the current one, through two signs: whether its
 * button is interactable and how opaque its outline is. Selecting normally locks the button and
 * raises the outline's alpha to 1; deselecting undoes both. The tests call the selection directly
 * instead of pressing buttons and step no frames, so each change must be complete when the call
 * returns.
 */
#include <array>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/ui/SelectionBehaviour.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace {

// Three elements, each a button with a picture and an outline (image 1).
struct Row {
    Engine::RectTransform& canvas = UiTestSupport::MakeCanvas();
    // Created before anything else under the canvas, which is why the group type test finds it at
    // sibling place 0.
    SelectionBehaviour& selection =
        Engine::GameObject::Create("Selection", &canvas.transform()).AddComponent<SelectionBehaviour>();
    std::array<Engine::Button*, 3> buttons{};
    std::array<Engine::UiImage*, 3> outlines{};

    Row() {
        for (std::size_t index = 0; index < 3; ++index) {
            Engine::RectTransform& rect = UiTestSupport::MakeElement(
                "Choice " + std::to_string(index), Engine::RectTransform::Of(selection.gameObject()),
                {0.5f, 0.5f}, {0, 0}, {100, 100});
            buttons[index] = &rect.gameObject().AddComponent<Engine::Button>();
            Engine::UiImage& picture = UiTestSupport::AddImage(rect);
            Engine::UiImage& outline = UiTestSupport::AddImage(
                UiTestSupport::MakeElement("Outline", rect, {0.5f, 0.5f}, {0, 0}, {110, 110}));
            // Outlines start transparent, so an alpha of 1 later on can only come from a
            // selection.
            outline.color.a = 0.0f;
            outlines[index] = &outline;
            SelectableElementBase element;
            element.hitbox = buttons[index];
            // The order has to agree with outlineIndex: if the two were swapped, a selection would
            // act on the picture and the outline checks would fail.
            element.imageCollection = {&picture, &outline};
            // The collection stores a copy, so the element has to be filled in before it is added.
            selection.selectableElementBaseCollection.push_back(element);
        }
        selection.outlineIndex = 1;
    }
};

TEST(SelectionBehaviour, SelectingAnotherDeselectsTheFirst) {
    Engine::Runtime runtime;
    Row row;
    row.selection.SetCurrentSelectedLocalElement(0);
    EXPECT_FALSE(row.buttons[0]->interactable());
    EXPECT_FLOAT_EQ(row.outlines[0]->color.a, 1.0f);
    row.selection.SetCurrentSelectedLocalElement(2);
    EXPECT_TRUE(row.buttons[0]->interactable());
    EXPECT_FLOAT_EQ(row.outlines[0]->color.a, 0.0f);
    EXPECT_FALSE(row.buttons[2]->interactable());
    EXPECT_FLOAT_EQ(row.outlines[2]->color.a, 1.0f);
    EXPECT_EQ(row.selection.CurrentSelectedLocalElement(), 2);
}

TEST(SelectionBehaviour, SameElementAgainDeselectsButStaysCurrent) {
    Engine::Runtime runtime;
    Row row;
    row.selection.deselectionOnSameElement = true;
    row.selection.SetCurrentSelectedLocalElement(1);
    EXPECT_TRUE(row.buttons[1]->interactable()) << "kept pressable to be deselected";
    EXPECT_FLOAT_EQ(row.outlines[1]->color.a, 1.0f);
    // Selecting the current element again takes its outline from 1 to 0 but leaves the index at 1,
    // unlike making the behaviour inactive, which resets the index to -1.
    row.selection.SetCurrentSelectedLocalElement(1);
    EXPECT_FLOAT_EQ(row.outlines[1]->color.a, 0.0f);
    EXPECT_EQ(row.selection.CurrentSelectedLocalElement(), 1);
    // Still current, so a further press deselects again rather than selecting.
    row.selection.SetCurrentSelectedLocalElement(1);
    EXPECT_FLOAT_EQ(row.outlines[1]->color.a, 0.0f);
}

TEST(SelectionBehaviour, InactiveDeselectsAndLeavesNone) {
    Engine::Runtime runtime;
    Row row;
    row.selection.SetCurrentlyActive(true);
    row.selection.SetCurrentSelectedLocalElement(1);
    row.selection.SetCurrentlyActive(false);
    EXPECT_EQ(row.selection.CurrentSelectedLocalElement(), -1);
    EXPECT_TRUE(row.buttons[1]->interactable());
    EXPECT_FLOAT_EQ(row.outlines[1]->color.a, 0.0f);
}

TEST(SelectionBehaviour, AnOutlineIndexOutsideThePicturesChangesOnlyTheButtons) {
    // Each element has two images, so 0 and 1 are valid, and -1 and 2 lie just outside at either
    // end. A new runtime and row for each value keep one pass from affecting the next.
    for (const int outlineIndex : {-1, 2}) {
        SCOPED_TRACE(outlineIndex);
        Engine::Runtime runtime;
        Row row;
        row.selection.outlineIndex = outlineIndex;
        row.selection.SetCurrentSelectedLocalElement(0);
        EXPECT_FALSE(row.buttons[0]->interactable());
        EXPECT_FLOAT_EQ(row.outlines[0]->color.a, 0.0f);
        row.selection.SetCurrentSelectedLocalElement(1);
        EXPECT_TRUE(row.buttons[0]->interactable());
    }
}

TEST(SelectionBehaviour, GroupTypeIsThePlaceAmongSiblings) {
    Engine::Runtime runtime;
    Row row;
    auto& second =
        Engine::GameObject::Create("Second", &row.canvas.transform()).AddComponent<SelectionBehaviour>();
    EXPECT_EQ(row.selection.GroupType(), GroupType::Group0);
    EXPECT_EQ(second.GroupType(), GroupType::Group1);
    // Three elements make 0 to 2 the valid indices, so 3 is the first one refused.
    EXPECT_THROW(row.selection.SetCurrentSelectedLocalElement(3), Engine::ArgumentOutOfRangeException);
}

}  // namespace
