#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/audio/FeedbackToggle.hpp"

// A toggle that is only its state and its actions, for tests to click under a feedback manager
// without an options view. A component, so it lives as long as its object.
class SwitchToggle : public Engine::Component, public FeedbackToggle {
public:
    bool IsOn() const override { return isOn_; }
    void SetIsOn(bool isOn) override { isOn_ = isOn; }
    void AddOnAction(std::function<void()> action) override;
    void AddOffAction(std::function<void()> action) override;

    // Flips the state, then runs the on or the off actions by the new state, in their order.
    void Click();

private:
    bool isOn_ = false;
    std::vector<std::function<void()>> onActions_;
    std::vector<std::function<void()>> offActions_;
};
