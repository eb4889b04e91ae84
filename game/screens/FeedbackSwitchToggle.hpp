#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "game/audio/FeedbackToggle.hpp"
#include "game/model/UserFeedbackType.hpp"

namespace Engine {
class Graphic;
class Toggle;
}  // namespace Engine

// An options switch kept in the saved progress (music, sound effects, vibration), as the feedback
// manager beside it sees it: a flip of the shown toggle runs the manager's on or off actions (which
// store the switch and apply it to the sound) and then writes the save. The shown value follows the
// saved one on its first frame and whenever its view opens.
class FeedbackSwitchToggle : public Engine::Component, public FeedbackToggle {
public:
    Engine::Weak<Engine::Toggle> toggle;
    // Shown only while the switch is off (the struck-out icon); may be absent.
    Engine::Weak<Engine::Graphic> offGraphic;
    UserFeedbackType feedback = UserFeedbackType::Music;

    // Shows the saved value without sending a change.
    void Refresh();

    bool IsOn() const override;
    // Shows the value without running the actions.
    void SetIsOn(bool isOn) override;
    void AddOnAction(std::function<void()> action) override;
    void AddOffAction(std::function<void()> action) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Flip(bool isOn);
    void ShowOffGraphic(bool isOn);

    Engine::Signal<bool>::Id connection_{};
    bool connected_ = false;
    std::vector<std::function<void()>> onActions_;
    std::vector<std::function<void()>> offActions_;
};
