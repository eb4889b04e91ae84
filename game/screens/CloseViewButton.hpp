#pragma once

#include "engine/core/Object.hpp"
#include "game/screens/PressableButton.hpp"

namespace Engine {
class View;
}

// Hides the view it sits in (a panel with no bus name of its own to close it, as the options).
class CloseViewButton : public PressableButton {
public:
    Engine::Weak<Engine::View> view;

    void OnPress() override;
};
