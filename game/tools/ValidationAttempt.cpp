#include "game/tools/ValidationAttempt.hpp"

#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"
#include "game/tools/MatchSummary.hpp"

ValidationAttempt ValidationAttempt::Play(GameContent& content, int world, int level, int seed) {
    SessionOptions session;
    session.content = &content;
    // Only the outcome counts: the sounds go nowhere.
    session.sounds = false;
    session.match = MatchRequest{GameType::Story, world, level};
    session.seed = seed;
    GameHarness game(session);
    AutoplayBot bot(game.session().content());
    MatchSummary summary;
    for (int frame = 0; frame < maxFrames && !summary.over(); ++frame) {
        bot.BeforeFrame();
        game.Step();
    }
    ValidationAttempt attempt;
    attempt.completed = summary.over() && summary.result() == "completed";
    attempt.landings = summary.landings();
    attempt.perfect = summary.perfectLandings();
    attempt.coins = summary.coins();
    attempt.taps = bot.taps();
    attempt.deaths = summary.deaths();
    attempt.matchFrames = summary.matchFrames();
    return attempt;
}
