#pragma once

#include <cstdint>

class GameContent;

// One match of the bot on a Story level as the level validator plays it, and what came of it.
// Plain numbers only: attempts are played in worker processes and sent back as bytes.
struct ValidationAttempt {
    // Ten minutes of game time: a level the bot has not finished by then counts as not beaten.
    static constexpr int maxFrames = 36000;

    bool completed = false;
    int landings = 0;
    int perfect = 0;
    int coins = 0;
    int taps = 0;
    int deaths = 0;
    std::int64_t matchFrames = 0;

    // From the default progress, in a data folder of its own, on content already read (which
    // serves this one match while it runs); the bot does not press the revive.
    static ValidationAttempt Play(GameContent& content, int world, int level, int seed);
};
