#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "game/audio/UserControlledChannelType.hpp"

namespace Engine {
class TextLabel;
class UiSlider;
}  // namespace Engine

// A volume level of the options view (0 to 100 %): the slider shows the saved level on its first
// frame and whenever its view opens, and a change is applied and kept at once through the sound
// levels (UserVolumeManager); the label beside it reads the level as a percentage.
class VolumeSlider : public Engine::Component {
public:
    Engine::Weak<Engine::UiSlider> slider;
    Engine::Weak<Engine::TextLabel> valueLabel;
    UserControlledChannelType volume = UserControlledChannelType::Music;

    // Shows the saved level without sending a change.
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Change(float value);
    void ShowPercent(int percent);

    Engine::Signal<float>::Id connection_{};
    bool connected_ = false;
    // The label's text is rewritten only when the percentage changes.
    int shown_ = -1;
};
