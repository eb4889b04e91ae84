/*
 * Shows the linked view when pressed, and does nothing when the weak reference yields no view.
 */
#include "game/screens/ShowViewButton.hpp"

#include "engine/ui/View.hpp"

void ShowViewButton::OnPress() {
    if (Engine::View* shown = view.get()) {
        shown->Show();
    }
}
