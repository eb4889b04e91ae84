#pragma once

#include <string_view>

#include "engine/core/Vector2.hpp"

namespace Engine {

class Selectable;

// Presses a control by its object's name, as a player's finger would: the control must be laid out
// on an enabled canvas, visible (its canvas groups' alpha above 0), taking presses, and be what a
// press at the centre of its rect reaches (not covered by another element). The press and release
// then go through Input, so the next frame routes them through the same hit test as a real tap
// (and the game behind sees that the pointer is over the UI).
class UiInput {
public:
    // The control named so that a tap at its centre would press, or nullptr.
    static Selectable* FindPressable(std::string_view name);
    // Pushes a tap at the centre of FindPressable(name); false (nothing pushed) when there is none.
    // A name that is no control but a page of a PageScrollView on screen (laid out and visible) has
    // its scroll view go to it, as swipes would: a script may say "press WorldPage 3".
    static bool Press(std::string_view name);
    // That page-scrolling half of Press alone: false when no scroll view on screen has such a page.
    static bool GoToPage(std::string_view name);
    // Where Press taps, in canvas units: the centre of the control's rect.
    static Vector2 PressPoint(const Selectable& control);
};

}  // namespace Engine
