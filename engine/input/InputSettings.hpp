#pragma once

#include "engine/core/Runtime.hpp"

namespace Engine {

// How the input layer reports touches. With multi-touch off, only one touch is reported while
// several fingers are down, so two taps at once count as one.
class InputSettings {
public:
    // On until the game turns it off.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

// The settings of one Runtime.
struct InputSettingsState : Subsystem {
    explicit InputSettingsState(Runtime&) {}
    bool multiTouchEnabled = true;
};

}  // namespace Engine
