#pragma once

namespace Engine {
class View;
}

// What the characters view's acquisition panels share: whether a character is owned, and the
// purchase of the displayed one.
class CharacterPurchase {
public:
    CharacterPurchase() = delete;

    // The saved owned flag of that catalogue index; false when there is no live progress or no
    // flag for it.
    static bool IsOwned(int characterIndex);

    // Makes the displayed character (the game state's currentOnUiSelectedCharacter) owned and worn,
    // takes `price` coins, hides the panel, sends "Character Unlocked" and plays the victory jingle
    // and the button sound. The caller has checked the coins.
    static void Buy(Engine::View* panel, int price);
};
