#pragma once

#include <functional>

// What a switch of the options screen offers the feedback managers: its on/off state, set without
// running anything, and the two action lists a click runs, chosen by the state after the click.
class FeedbackToggle {
public:
    virtual ~FeedbackToggle() = default;

    virtual bool IsOn() const = 0;
    // Changes the state only; the actions are not run.
    virtual void SetIsOn(bool isOn) = 0;
    virtual void AddOnAction(std::function<void()> action) = 0;
    virtual void AddOffAction(std::function<void()> action) = 0;
};
