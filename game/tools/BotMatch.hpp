#pragma once

#include <functional>

#include "game/model/MatchRequest.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/FreshDefaultProgress.hpp"
#include "game/tools/GameHarness.hpp"
#include "game/tools/MatchSummary.hpp"

class GameContent;

// One match of the autoplay bot in the real game, headless, for the tools that play many of
// them on content read once (the level validation, the economy report): from the default
// progress as authored, in a data folder of its own, without sounds.
class BotMatch {
public:
    BotMatch(GameContent& content, const MatchRequest& match, int seed);

    GameHarness& game() { return game_; }
    AutoplayBot& bot() { return bot_; }
    const MatchSummary& summary() const { return summary_; }
    // The coins the progress held before the match.
    int startingCoins() const { return fresh_.startingCoins(); }

    // Frames with the bot until the match is over (a level end or a game-over view) or
    // maxFrames have passed; false when they ran out first.
    bool PlayUntilOver(int maxFrames);
    // The same until done() holds (checked after each frame).
    bool PlayUntil(const std::function<bool()>& done, int maxFrames);

private:
    // Declared first: the fresh progress outlives the game that plays on it.
    FreshDefaultProgress fresh_;
    GameHarness game_;
    AutoplayBot bot_;
    MatchSummary summary_;
};
