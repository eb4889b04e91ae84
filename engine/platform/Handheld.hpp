#pragma once

#include <functional>

#include "engine/core/Runtime.hpp"

namespace Engine {

// The device in the player's hand. A desktop has no vibration motor: a vibration is written to
// the log, so headless runs and tests can see it, and handed to the rumble the window installs
// (the game controller used last).
class Handheld {
public:
    // One short vibration.
    static void Vibrate();
    // What a vibration also does in this Runtime; empty for nothing more than the log line.
    static void SetRumble(std::function<void()> rumble);
};

// The rumble of one Runtime.
struct HandheldState : Subsystem {
    explicit HandheldState(Runtime&) {}
    std::function<void()> rumble;
};

}  // namespace Engine
