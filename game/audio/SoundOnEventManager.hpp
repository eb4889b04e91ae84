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

    // What the gameplay scene plays on events of their own; the content must define each sound.
    // The Endless record sounds from the level end's own sequence, a completed challenge from its
    // popup.
    static constexpr std::pair<GameEvent, const char*> GameplaySounds[] = {
        {GameEvent::MatchCompleted, "Game Victory Jingle"},
    };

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
