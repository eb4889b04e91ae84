/*
 * Shows or hides a canvas group by setting its alpha, interactable and raycast-blocking states
 * together, after rejecting a null group.
 */
#include "game/utils/CanvasGroupExtension.hpp"

#include "engine/core/Exceptions.hpp"

namespace VeltranUtils::CanvasGroup {

void CanvasGroupExtension::SetStatus(Engine::CanvasGroup* canvasGroup, Visibility visibility) {
    if (canvasGroup == nullptr) {
        throw Engine::NullReferenceException("canvasGroup");
    }
    // The three settings change as a set; leaving raycasts on for a transparent group would let it
    // swallow taps unseen.
    switch (visibility) {
        case Visibility::Hidden:
            canvasGroup->SetAlpha(0.0f);
            canvasGroup->SetInteractable(false);
            canvasGroup->SetBlocksRaycasts(false);
            break;
        case Visibility::Visible:
            canvasGroup->SetAlpha(1.0f);
            canvasGroup->SetInteractable(true);
            canvasGroup->SetBlocksRaycasts(true);
            break;
    }
}

}  // namespace VeltranUtils::CanvasGroup
