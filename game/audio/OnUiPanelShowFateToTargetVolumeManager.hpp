#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Signal.hpp"

class ViewShowHook;

// Fades the music playlist player to a volume each time its view starts to show (the music lowered
// behind a popup; the next view's own manager raises it again).
class OnUiPanelShowFateToTargetVolumeManager : public Engine::Component {
public:
    // The view outlives the component.
    OnUiPanelShowFateToTargetVolumeManager(ViewShowHook& shown, float volume, float seconds)
        : view(&shown), targetVolume(volume), fadingTime(seconds) {}

    // Authored. The playlist volume, 0 to 1, and the fade's length in seconds.
    ViewShowHook* view;
    float targetVolume;
    float fadingTime;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<>::Id connection_ = 0;
};
