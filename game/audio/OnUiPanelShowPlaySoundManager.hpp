#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/Signal.hpp"

class ViewShowHook;

// Plays a sound group each time its view starts to show.
class OnUiPanelShowPlaySoundManager : public Engine::Component {
public:
    // The view outlives the component.
    OnUiPanelShowPlaySoundManager(ViewShowHook& shown, std::string sound)
        : view(&shown), soundName(std::move(sound)) {}

    // Authored.
    ViewShowHook* view;
    std::string soundName;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<>::Id connection_ = 0;
};
