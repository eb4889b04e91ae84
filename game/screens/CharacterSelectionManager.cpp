/*
 * Blocks or frees a page's tiles by switching whether the image over them catches raycasts; a page
 * without that image cannot be blocked and reads as unblocked.
 */
#include "game/screens/CharacterSelectionManager.hpp"

#include "engine/ui/UiImage.hpp"

void CharacterSelectionManager::SetBlocked(bool blocked) {
    if (Engine::UiImage* blocker = interactionBlockerImage.get()) {
        blocker->raycastTarget = blocked;
    }
}

bool CharacterSelectionManager::blocked() const {
    const Engine::UiImage* blocker = interactionBlockerImage.get();
    return blocker != nullptr && blocker->raycastTarget;
}
