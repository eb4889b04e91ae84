#pragma once

#include "engine/core/Component.hpp"
#include "game/scenes/GameSession.hpp"

// Starts one match on the gameplay scene's first frame, as a play button does: the saved game
// type, world and level are set and the level load goes through the game state.
class MatchLauncher : public Engine::Component {
public:
    explicit MatchLauncher(MatchRequest request) : request_(request) {}

protected:
    void Start() override;

private:
    MatchRequest request_;
};
