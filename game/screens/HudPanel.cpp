/*
 * Switches a HUD through its view when it has one, ignoring the canvas group then, and through the
 * canvas group when the view is null.
 */
#include "game/screens/HudPanel.hpp"

#include "engine/ui/View.hpp"
#include "game/utils/CanvasGroupExtension.hpp"

void HudPanel::Set(Engine::CanvasGroup* canvasGroup, Engine::View* view, bool shown) {
    if (view == nullptr) {
        VeltranUtils::CanvasGroup::CanvasGroupExtension::SetStatus(
            canvasGroup, shown ? VeltranUtils::Visibility::Visible : VeltranUtils::Visibility::Hidden);
    } else if (shown) {
        view->Show(true);
    } else {
        view->InstantHide();
    }
}
