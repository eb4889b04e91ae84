#pragma once

#include <functional>

#include "engine/core/Signal.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine {

// A push button: onClick is emitted when a press is released over it (see Selectable). Before that,
// the press sound hook plays the button's sound: the engine has no sound of its own for it, the game
// sets the hook once (UiSystem::SetPressSoundHook) and each button may opt out.
class Button : public Selectable {
public:
    Signal<> onClick;
    bool playsPressSound = true;

protected:
    void OnClick() override;
};

}  // namespace Engine
