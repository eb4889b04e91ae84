/*
 * Plays a match by alternating bot and game: each frame the bot reads the state the last step left
 * and may push a tap for the step that follows.
 */
#include "game/tools/BotMatch.hpp"

#include "game/content/GameContent.hpp"

namespace {

SessionOptions OptionsFor(GameContent& content, const MatchRequest& match, int seed) {
    SessionOptions session;
    session.content = &content;
    // Only the outcome counts: the sounds go nowhere.
    session.sounds = false;
    session.match = match;
    session.seed = seed;
    return session;
}

}  // namespace

// The bot keeps a reference to content, so content must outlive this object.
BotMatch::BotMatch(GameContent& content, const MatchRequest& match, int seed)
    : fresh_(content.defaultProgress()), game_(OptionsFor(content, match, seed)), bot_(content) {}

bool BotMatch::PlayUntilOver(int maxFrames) {
    return PlayUntil([this] { return summary_.over(); }, maxFrames);
}

bool BotMatch::PlayUntil(const std::function<bool()>& done, int maxFrames) {
    // With maxFrames at 0 or below nothing is stepped and done() is never asked, so the result is
    // false even if it already holds.
    for (int frame = 0; frame < maxFrames; ++frame) {
        bot_.BeforeFrame();
        game_.Step();
        if (done()) {
            return true;
        }
    }
    return false;
}
