#pragma once

namespace Engine {

// The device in the player's hand. A desktop has no vibration motor: a vibration is written to
// the log, so headless runs and tests can see it.
class Handheld {
public:
    // One short vibration.
    static void Vibrate();
};

}  // namespace Engine
