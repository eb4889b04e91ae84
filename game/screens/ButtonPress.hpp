#pragma once

#include <functional>

#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/Button.hpp"

// A handler on a button's presses, taken off when this goes away, unless the button went first
// (the UI tree is torn down in no set order).
class ButtonPress {
public:
    ButtonPress() = default;
    ButtonPress(const ButtonPress&) = delete;
    ButtonPress& operator=(const ButtonPress&) = delete;
    ~ButtonPress() { Disconnect(); }

    void Connect(Engine::Button& button, std::function<void()> handler) {
        Disconnect();
        button_ = Engine::Weak<Engine::Button>(button);
        id_ = button.onClick.Connect(std::move(handler));
    }

    void Disconnect() {
        if (Engine::Button* button = button_.get()) {
            button->onClick.Disconnect(id_);
        }
        button_ = nullptr;
    }

private:
    Engine::Weak<Engine::Button> button_;
    Engine::Signal<>::Id id_ = 0;
};
