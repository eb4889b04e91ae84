#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "game/model/UserFeedbackType.hpp"

namespace Engine {
class Graphic;
class Toggle;
}  // namespace Engine

// An options switch kept in the saved progress (music, sound effects, vibration): it shows the
// saved value on its first frame and whenever its view opens, and a flip is saved at once.
class FeedbackSwitchToggle : public Engine::Component {
public:
    Engine::Weak<Engine::Toggle> toggle;
    // Shown only while the switch is off (the struck-out icon); may be absent.
    Engine::Weak<Engine::Graphic> offGraphic;
    UserFeedbackType feedback = UserFeedbackType::Music;

    // Shows the saved value without sending a change.
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Flip(bool isOn);
    void ShowOffGraphic(bool isOn);

    Engine::Signal<bool>::Id connection_{};
    bool connected_ = false;
};
