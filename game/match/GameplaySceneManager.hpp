#pragma once

#include <map>
#include <string>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Component.hpp"
#include "game/model/GameEvent.hpp"

class SensibleDataOnClientSettings;

// The first component of the gameplay scene: owns the table of event names and publishes the
// game state to every other component before their first frame. When the application pauses,
// loses the focus or quits it settles the rewards still pending (PendingRewards): the scene's
// components hear these notifications before the save keeper, whose object outlives the scene,
// writes the progress.
class GameplaySceneManager : public Engine::Component {
public:
    // Member -> name on the UI event bus, filled once from GameEventTable and never changed;
    // every member is present.
    static const std::map<GameEvent, std::string> EventCollection;

    // The game state every component of the gameplay scene reads; set at creation. It belongs to
    // the current Runtime: a new Runtime has none published.
    static SensibleDataOnClientSettings*& sensibleDataOnClientSettings();

    // Authored: the single game-state instance this scene publishes.
    SensibleDataOnClientSettings* sensibleDataOnClientSettingsLocal = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
};

// Raises an event: sends its name from GameEventTable on the UI event bus.
void SendGameEvent(GameEvent gameEvent);

// Answers an event: the bus calls owner's Method each time the event is raised, after the
// handlers registered before it. Components pair each ListenTo with a StopListeningTo of the
// same method, event and owner before they go away.
template <auto Method, class Owner>
void ListenTo(GameEvent gameEvent, Owner* owner) {
    Engine::UIEventBus::AddListener<Method>(ToBusName(gameEvent), owner);
}

template <auto Method, class Owner>
void StopListeningTo(GameEvent gameEvent, Owner* owner) {
    Engine::UIEventBus::RemoveListener<Method>(ToBusName(gameEvent), owner);
}
