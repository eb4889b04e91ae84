#pragma once

class GameContent;

// One match of the bot as the economy report plays it, and the coins it brought: everything
// read from the saved progress and the game state the real level end credits, never worked out
// again from the prices. Plain numbers only: attempts are played in worker processes and sent
// back as bytes.
struct EconomyAttempt {
    // Ten minutes of game time for the match, and a minute more for its level end.
    static constexpr int maxFrames = 36000;
    static constexpr int levelEndFrames = 3600;

    // Story: the level end was reached. Endless: the match ended with its level end.
    bool completed = false;
    // Golden coins taken in the match (Story: the level's record after it, from a record of 0).
    int golden = 0;
    // Coins the progress gained over the match and its level end: coins taken, perfect
    // landings, the level end's bonus.
    int coins = 0;
    // Of those, the level end's bonus (the game state's coinsGained).
    int bonus = 0;
    // What pressing the coin-multiplier offer adds on top, when the level end offers it.
    int offer = 0;
    // Endless: the score the match ended on.
    int score = 0;

    // A Story level from the default progress; the bot takes the one revive a match offers.
    static EconomyAttempt PlayStory(GameContent& content, int world, int level, int seed);
    // An Endless match the bot plays until it scores targetScore (or dies first); then the bird
    // is thrown away with quick taps, the revive refused, and the level end settles the score.
    static EconomyAttempt PlayEndless(GameContent& content, int targetScore, int seed);
};
