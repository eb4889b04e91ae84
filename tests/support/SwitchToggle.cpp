/*
 * SetIsOn runs no actions, so a click is the one thing here that sets the registered ones off.
 */
#include "tests/support/SwitchToggle.hpp"

void SwitchToggle::AddOnAction(std::function<void()> action) {
    onActions_.push_back(std::move(action));
}

void SwitchToggle::AddOffAction(std::function<void()> action) {
    offActions_.push_back(std::move(action));
}

void SwitchToggle::Click() {
    isOn_ = !isOn_;
    for (const auto& action : isOn_ ? onActions_ : offActions_) {
        action();
    }
}
