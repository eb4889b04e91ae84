/*
 * Plays one bot match to its end or to the frame limit and copies the figures into a plain struct,
 * which holds no reference to the match.
 */
#include "game/tools/ValidationAttempt.hpp"

#include "game/tools/BotMatch.hpp"

ValidationAttempt ValidationAttempt::Play(GameContent& content, int world, int level, int seed) {
    BotMatch match(content, MatchRequest{GameType::Story, world, level}, seed);
    match.PlayUntilOver(maxFrames);
    const MatchSummary& summary = match.summary();
    ValidationAttempt attempt;
    // over() comes first because result() reads an optional that is empty when the frame limit
    // stopped the match.
    attempt.completed = summary.over() && summary.result() == "completed";
    attempt.landings = summary.landings();
    attempt.perfect = summary.perfectLandings();
    attempt.coins = summary.coins();
    attempt.taps = match.bot().taps();
    attempt.deaths = summary.deaths();
    attempt.matchFrames = summary.matchFrames();
    return attempt;
}
