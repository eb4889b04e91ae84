#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "engine/routines/Routine.hpp"
#include "game/model/GameEventTriggerData.hpp"

namespace Engine {
class Button;
}

// Announces a list of game events on the UI event bus when its button is pressed, in order, each
// entry with inDelay set after waiting its delay (game time of the routines' update segment).
// The names go straight onto the bus, not through the match state's pre-conditions. Each press
// starts its own routine, so a second press during a wait runs beside the first.
class OnButtonPressTriggerEvent : public Engine::Component {
public:
    // Authored: the button whose clicks start the list, and the list.
    Engine::Weak<Engine::Button> hitbox;
    std::vector<GameEventTriggerData> gameEventTriggerDataCollection;

    // One walk of the list; a press runs it on the scheduler.
    Engine::Routine ExecuteAction();

protected:
    void Awake() override;
    // The button is connected on the first frame: a builder sets it after adding the component.
    void Start() override;
    void OnDestroy() override;

private:
    // Every routine of this component carries it, so its going away ends the waits it left.
    std::string routineTag_;
    Engine::Signal<>::Id connection_{};
    bool connected_ = false;
};
