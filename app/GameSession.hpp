#pragma once

#include "engine/core/Runtime.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"

// What one run of the game owns, whichever loop drives it: the engine runtime and the game
// state that outlives every scene. Creating it registers the scenes and queues the first one.
class GameSession {
public:
    explicit GameSession(bool headless);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::Runtime& runtime() { return runtime_; }

private:
    SensibleDataOnClientSettings gameState_;
    Engine::Runtime runtime_;
};
