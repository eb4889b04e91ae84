#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.hpp"
#include "game/model/GameEvent.hpp"

// Plays a sound group each time one game event is announced, listening from its creation.
class SoundOnEventManager : public Engine::Component {
public:
    SoundOnEventManager(GameEvent event, std::string sound)
        : gameEvent(event), soundToPlay(std::move(sound)) {}

    // Authored.
    GameEvent gameEvent;
    std::string soundToPlay;

    void AnswerToGameEvent();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};
