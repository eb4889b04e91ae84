#pragma once

#include <memory>

#include "app/CommandLine.hpp"
#include "engine/core/Runtime.hpp"

class GameContent;

// What one run of the game owns, whichever loop drives it: the engine runtime and the content
// that outlives every scene. Creating it applies the command line's platform answers, loads and
// checks the content (a ContentError stops the start), registers the scenes and queues the boot.
class GameSession {
public:
    GameSession(const LaunchOptions& options, bool headless);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::Runtime& runtime() { return runtime_; }

private:
    // Scenes point into the content, so it is declared first and outlives the runtime.
    std::unique_ptr<GameContent> content_;
    Engine::Runtime runtime_;
};
