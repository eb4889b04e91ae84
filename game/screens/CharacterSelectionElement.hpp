#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/screens/ButtonPress.hpp"

namespace Engine {
class Button;
class CanvasGroup;
class UiImage;
}  // namespace Engine
class CharacterScriptable;

// One tile of the characters view: the character it shows, whether it is owned (the lock), the
// notification dot of a character a challenge has just unlocked, and the selection mark. A press
// displays the tile's character on the bird and, when it is owned, makes it the one worn.
class CharacterSelectionElement : public Engine::Component {
public:
    // Authored.
    Engine::Weak<Engine::CanvasGroup> ownCanvasGroup;
    Engine::Weak<Engine::Button> hitbox;
    Engine::Weak<Engine::UiImage> backgroundImage;
    Engine::Weak<Engine::UiImage> mainImage;
    Engine::Weak<Engine::UiImage> lockBackgroundImage;
    Engine::Weak<Engine::UiImage> lockImage;
    Engine::Weak<Engine::UiImage> notificationImage;

    int indexInGroup = 0;
    int groupIndex = 0;
    // The index in the game state's character catalogue, the character's identity.
    int characterIndexOnServer = 0;
    CharacterScriptable* characterScriptable = nullptr;

    // Fills the tile for that character, or hides it when there is none (past the catalogue's end).
    void Initialize(int page, int place, int index, CharacterScriptable* character);
    // The press: wear it when owned, display it in any case, drop the dot, send "Character Selected".
    void SelectThis();
    // The selection mark: the selected picture, and a selected tile cannot be pressed again.
    void SetSelected(bool selected);

    bool notificationShown() const;
    bool locked() const;

private:
    ButtonPress press_;
};
