#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace Engine {
class UiImage;
}
class CharacterSelectionElement;

// One page of the characters view: its tiles, and the image over them that blocks their presses
// while the page is not the one on display.
class CharacterSelectionManager : public Engine::Component {
public:
    // Authored.
    int groupIndex = 0;
    Engine::Weak<Engine::UiImage> interactionBlockerImage;
    std::vector<CharacterSelectionElement*> characterSelectionElementCollection;

    void SetBlocked(bool blocked);
    bool blocked() const;
};
