#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/screens/ButtonPress.hpp"

namespace Engine {
class Button;
class View;
}  // namespace Engine

// The character offer's next-level button: declines the offer and goes on to the level the
// player was heading for. After a completed level that is the next one (or the levels view when
// the next world is not bought, or the last level has been played). From the menu, where the
// play button made the offer, the saved level is still to be played: it starts, and no level is
// skipped.
class CharacterTriggerBuyDenyManager : public Engine::Component {
public:
    // Authored.
    Engine::Weak<Engine::Button> hitBox;
    // The menu view, found by name on the first frame when not set: shown, the offer came from it.
    Engine::Weak<Engine::View> menuView;

    void OnPress();

protected:
    void Start() override;

private:
    ButtonPress press_;
};
