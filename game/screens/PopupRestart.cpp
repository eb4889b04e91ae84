/*
 * Drops the pending automatic hide before restarting, so the earlier countdown does not carry over
 * into the new showing.
 */
#include "game/screens/PopupRestart.hpp"

#include "engine/ui/View.hpp"

void PopupRestart::Show(Engine::View& view) {
    if (view.state() == Engine::View::State::Showing || view.state() == Engine::View::State::Visible) {
        view.CancelAutoHide();
        view.InstantHide();
    }
    view.Show();
}
