#pragma once

#include "game/model/GameEvent.hpp"

// An authored request to raise a game event from a button, optionally after a delay.
struct GameEventTriggerData {
    GameEvent gameEvent = GameEvent::MenuViewOpened;
    bool inDelay = false;
    // Seconds to wait before raising when inDelay is set.
    float delay = 0.0f;
};
