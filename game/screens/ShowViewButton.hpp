#pragma once

#include "engine/core/Object.hpp"
#include "game/screens/PressableButton.hpp"

namespace Engine {
class View;
}

// Shows a view that no bus name opens (the privacy policy, from the menu).
class ShowViewButton : public PressableButton {
public:
    Engine::Weak<Engine::View> view;

    void OnPress() override;
};
