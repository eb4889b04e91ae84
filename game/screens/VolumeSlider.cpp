/*
 * Ties a slider and its percent label to one of two volumes, music or sound effects. Refresh
 * carries the saved level to the slider at the start and whenever the options view opens; Change
 * carries the player's movement to the volume manager. Both end in ShowPercent.
 */
#include "game/screens/VolumeSlider.hpp"

#include <cmath>
#include <string>

#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/audio/UserVolumeManager.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/save/UserSettings.hpp"

void VolumeSlider::Start() {
    if (Engine::UiSlider* shown = slider.get()) {
        connection_ = shown->onValueChanged.Connect([this](float value) { Change(value); });
        connected_ = true;
    }
    ListenTo<&VolumeSlider::Refresh>(GameEvent::OptionsViewOpened, this);
    Refresh();
}

void VolumeSlider::OnDestroy() {
    StopListeningTo<&VolumeSlider::Refresh>(GameEvent::OptionsViewOpened, this);
    if (Engine::UiSlider* shown = slider.get(); shown != nullptr && connected_) {
        shown->onValueChanged.Disconnect(connection_);
    }
    connected_ = false;
}

void VolumeSlider::Refresh() {
    const UserSettings& levels = UserSettings::Current();
    const int percent =
        volume == UserControlledChannelType::Music ? levels.musicVolume : levels.soundEffectVolume;
    if (Engine::UiSlider* shown = slider.get()) {
        // Set without notifying, or the refresh would come back through Change and set the volume
        // again.
        shown->SetValueWithoutNotify(static_cast<float>(percent));
    }
    ShowPercent(percent);
}

void VolumeSlider::Change(float value) {
    // Rounds to the nearest whole percent: 49.6 gives 50, where a plain cast would give 49.
    const int percent = static_cast<int>(std::lround(value));
    if (UserVolumeManager::HasInstance()) {
        if (volume == UserControlledChannelType::Music) {
            UserVolumeManager::Instance().SetMusicVolume(percent);
        } else {
            UserVolumeManager::Instance().SetSoundEffectVolume(percent);
        }
    }
    ShowPercent(percent);
}

void VolumeSlider::ShowPercent(int percent) {
    Engine::TextLabel* label = valueLabel.get();
    // Dragging can report the same whole percent many times, so the text is rebuilt only when the
    // number changes.
    if (label == nullptr || percent == shown_) {
        return;
    }
    shown_ = percent;
    label->SetText(std::to_string(percent) + "%");
}
