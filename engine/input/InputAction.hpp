#pragma once

#include <cstddef>

namespace Engine {

// The few actions a menu understands, whatever device gave them: keyboard, game controller or a
// script. Each is reported for the frame it was pushed in (see Input::GetActionDown).
enum class InputAction {
    Submit,
    Back,
    Pause,
    NavigateUp,
    NavigateDown,
    NavigateLeft,
    NavigateRight,
};

inline constexpr std::size_t InputActionCount = 7;

}  // namespace Engine
