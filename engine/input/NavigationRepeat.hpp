#pragma once

#include <array>
#include <cstdint>

#include "engine/input/InputAction.hpp"

namespace Engine {

// Turns held directions into navigation actions, the same for every device: the action is pushed
// when a direction goes down, again FirstRepeatSeconds later, then every RepeatSeconds while it
// stays held. Several sources may hold one direction at once (an arrow key, the d-pad, the stick);
// it is let go when the last of them is. Our own timing rather than the system's key repeat, so
// keys, d-pad and stick step through a menu at one pace.
class NavigationRepeat {
public:
    static constexpr double FirstRepeatSeconds = 0.4;
    static constexpr double RepeatSeconds = 0.12;
    // A stick axis beyond PressThreshold (of its full range) holds its direction; it lets go only
    // under ReleaseThreshold, so a stick resting near the edge does not chatter.
    static constexpr float PressThreshold = 0.5f;
    static constexpr float ReleaseThreshold = 0.3f;

    enum class Source : std::uint8_t { Keyboard = 1, DPad = 2, Stick = 4 };

    // direction is one of the Navigate actions; others are ignored.
    void Press(InputAction direction, Source source);
    void Release(InputAction direction, Source source);
    // A stick's axes, -1 to 1, positive to the right and downwards (as controllers report them).
    void SetStickX(float value);
    void SetStickY(float value);
    // Lets every direction held by these sources go (a controller unplugged).
    void ReleaseSource(Source source);
    // Lets everything go: keys held while the window lost focus never report their release.
    void ReleaseAll();
    // Real seconds since the last call: pushes the repeats that fell due in them.
    void Advance(double seconds);

private:
    struct Held {
        std::uint8_t sources = 0;
        double untilRepeat = 0.0;
    };

    void SetStickAxis(float value, InputAction negative, InputAction positive);

    std::array<Held, 4> held_{};
};

}  // namespace Engine
