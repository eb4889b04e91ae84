#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"

namespace Engine {
class Button;
}

// A component that acts when its button is pressed: it connects to the button's click on its
// first frame (the builder sets the button after adding it) and lets go when it goes away.
class PressableButton : public Engine::Component {
public:
    // Authored: the button whose presses this component answers.
    Engine::Weak<Engine::Button> hitbox;

    // What a press does; tests call it directly.
    virtual void OnPress() = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Signal<>::Id connection_{};
    bool connected_ = false;
};
