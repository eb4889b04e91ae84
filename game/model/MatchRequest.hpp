#pragma once

#include "game/model/GameType.hpp"

// Straight into a match, as a play button would start it.
struct MatchRequest {
    GameType gameType = GameType::Story;
    int world = 0;
    int level = 0;
    // Play the level the saved progress points at instead (the three fields above are ignored).
    bool savedLevel = false;
};
