/*
 * Copies the setting into the toggle once, then carries flips the other way, from the toggle to
 * the saved settings. The connection is undone in OnDestroy if it was made and the toggle still
 * exists.
 */
#include "game/screens/ReducedMotionToggle.hpp"

#include "engine/ui/Toggle.hpp"
#include "game/save/UserSettings.hpp"

void ReducedMotionToggle::Start() {
    Engine::Toggle* shown = toggle.get();
    if (shown == nullptr) {
        return;
    }
    // Set without notifying, so showing the stored value does not count as a flip.
    shown->SetIsOnWithoutNotify(UserSettings::Current().reducedMotion);
    connection_ = shown->onValueChanged.Connect([](bool isOn) {
        UserSettings& settings = UserSettings::Current();
        settings.reducedMotion = isOn;
        settings.Save();
    });
    connected_ = true;
}

void ReducedMotionToggle::OnDestroy() {
    if (Engine::Toggle* shown = toggle.get(); shown != nullptr && connected_) {
        shown->onValueChanged.Disconnect(connection_);
    }
    connected_ = false;
}
