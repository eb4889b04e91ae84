/*
 * Keeps, for each of the four directions, a bit mask of the sources holding it and a countdown to
 * its next repeat. Press, Release and the stick setters change the mask, a first press pushes its
 * action at once, and Advance counts held directions down and pushes their repeats.
 */
#include "engine/input/NavigationRepeat.hpp"

#include <cmath>

#include "engine/input/Input.hpp"

namespace Engine {

namespace {

constexpr InputAction Directions[] = {InputAction::NavigateUp, InputAction::NavigateDown,
                                      InputAction::NavigateLeft, InputAction::NavigateRight};

bool IsDirection(InputAction action) {
    // Relies on the four Navigate values standing together in the enum, which also lets Slot map
    // NavigateUp (3) to 0 and NavigateRight (6) to 3.
    return action >= InputAction::NavigateUp && action <= InputAction::NavigateRight;
}

std::size_t Slot(InputAction direction) {
    return static_cast<std::size_t>(direction) - static_cast<std::size_t>(InputAction::NavigateUp);
}

}  // namespace

void NavigationRepeat::Press(InputAction direction, Source source) {
    if (!IsDirection(direction)) {
        return;
    }
    Held& held = held_[Slot(direction)];
    // A second source joining a held direction pushes nothing and leaves the countdown running.
    if (held.sources == 0) {
        Input::PushAction(direction);
        held.untilRepeat = FirstRepeatSeconds;
    }
    held.sources = static_cast<std::uint8_t>(held.sources | static_cast<std::uint8_t>(source));
}

void NavigationRepeat::Release(InputAction direction, Source source) {
    if (IsDirection(direction)) {
        Held& held = held_[Slot(direction)];
        held.sources = static_cast<std::uint8_t>(held.sources & ~static_cast<std::uint8_t>(source));
    }
}

void NavigationRepeat::SetStickX(float value) {
    SetStickAxis(value, InputAction::NavigateLeft, InputAction::NavigateRight);
}

void NavigationRepeat::SetStickY(float value) {
    SetStickAxis(value, InputAction::NavigateUp, InputAction::NavigateDown);
}

void NavigationRepeat::SetStickAxis(float value, InputAction negative, InputAction positive) {
    const auto follow = [this](InputAction direction, InputAction opposite, float along) {
        const bool held = (held_[Slot(direction)].sources & static_cast<std::uint8_t>(Source::Stick)) != 0;
        // Between the thresholds nothing changes: 0.4 keeps a held direction but does not start
        // one.
        if (held && along < ReleaseThreshold) {
            Release(direction, Source::Stick);
        } else if (!held && along >= PressThreshold) {
            Release(opposite, Source::Stick);
            Press(direction, Source::Stick);
        }
    };
    follow(negative, positive, -value);
    follow(positive, negative, value);
}

void NavigationRepeat::ReleaseSource(Source source) {
    for (const InputAction direction : Directions) {
        Release(direction, source);
    }
}

void NavigationRepeat::ReleaseAll() {
    held_.fill({});
}

void NavigationRepeat::Advance(double seconds) {
    for (const InputAction direction : Directions) {
        Held& held = held_[Slot(direction)];
        if (held.sources == 0) {
            continue;
        }
        held.untilRepeat -= seconds;
        // With 0.05 s left and a 0.3 s frame, untilRepeat is -0.25; one action is pushed, fmod
        // leaves -0.01 and the next repeat is due in 0.11 s, still on the original beat.
        if (held.untilRepeat <= 0.0) {
            Input::PushAction(direction);
            // A long frame gives one repeat, not a burst of them.
            held.untilRepeat = std::fmod(held.untilRepeat, RepeatSeconds) + RepeatSeconds;
        }
    }
}

}  // namespace Engine
