/*
 * A press hides the linked view, if it still exists.
 */
#include "game/screens/CloseViewButton.hpp"

#include "engine/ui/View.hpp"

void CloseViewButton::OnPress() {
    if (Engine::View* shown = view.get()) {
        shown->Hide();
    }
}
