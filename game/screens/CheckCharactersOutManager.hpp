#pragma once

#include "engine/core/Object.hpp"
#include "game/screens/PressableButton.hpp"

namespace Engine {
class View;
}

// The character offer's characters button: opens the characters view on the offered character
// (catalogue index 1), where the tutorial hand points at it. After a completed level the next
// level becomes the current one first; from the menu the saved level is still to be played and
// stays, and there is no match to leave.
class CheckCharactersOutManager : public PressableButton {
public:
    // The menu view, found by name on the first frame when not set: shown, the offer came from it.
    Engine::Weak<Engine::View> menuView;

    void OnPress() override;

protected:
    void Start() override;
};
