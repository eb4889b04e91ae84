#pragma once

#include <map>
#include <string>

#include "engine/core/Component.hpp"
#include "game/model/GameEvent.hpp"

class SensibleDataOnClientSettings;

// The first component of the gameplay scene: owns the table of event names and publishes the
// game state to every other component before their first frame.
class GameplaySceneManager : public Engine::Component {
public:
    // Member -> name on the UI event bus. Filled once, never changed; every member is present.
    static const std::map<GameEvent, std::string> EventCollection;

    // The game state every component of the gameplay scene reads; set at creation. It belongs to
    // the current Runtime: a new Runtime has none published.
    static SensibleDataOnClientSettings*& sensibleDataOnClientSettings();

    // Authored: the single game-state instance this scene publishes.
    SensibleDataOnClientSettings* sensibleDataOnClientSettingsLocal = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Raises an event: sends its name from EventCollection on the UI event bus.
void SendGameEvent(GameEvent gameEvent);
