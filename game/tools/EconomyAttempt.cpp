#include "game/tools/EconomyAttempt.hpp"

#include <stdexcept>
#include <string>

#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/GameEvent.hpp"
#include "game/model/SensibleData.hpp"
#include "game/tools/BotMatch.hpp"

namespace {

// Frames between two of the taps that end an Endless match: quick enough to overshoot.
constexpr int throwAwayTapSpacing = 6;

// The game state, once the gameplay scene has started (none before).
const SensibleDataOnClientSettings* State() {
    return GameplaySceneManager::sensibleDataOnClientSettings();
}

int SavedCoins(BotMatch& match) {
    return match.game().progress().General()->currentCoins;
}

// Steps until the level end's animation has ended (its coins are then all credited), and
// presses the coin-multiplier offer when it shows; the offer's coins are kept apart.
void SettleLevelEnd(BotMatch& match, EconomyAttempt& attempt) {
    GameHarness& game = match.game();
    if (!game.StepUntilEvent(ToBusName(GameEvent::LevelEndAnimationEnded), EconomyAttempt::levelEndFrames)) {
        throw std::runtime_error("the level end's animation did not end");
    }
    attempt.completed = true;
    attempt.coins = SavedCoins(match) - match.startingCoins();
    attempt.bonus = game.state().coinsGained;
    if (attempt.bonus <= 0) {
        return;
    }
    const int before = SavedCoins(match);
    if (!game.StepUntil([&game] { return game.Press("DoubleCoinsButton"); },
                        EconomyAttempt::levelEndFrames)) {
        throw std::runtime_error("the level end paid a bonus but offered no coin multiplier");
    }
    game.Step();
    attempt.offer = SavedCoins(match) - before;
}

}  // namespace

EconomyAttempt EconomyAttempt::PlayStory(GameContent& content, int world, int level, int seed) {
    BotMatch match(content, MatchRequest{GameType::Story, world, level}, seed);
    match.bot().acceptsRevive = true;
    GameHarness& game = match.game();
    // Over at the level end, or at a game-over view with no revive left to take.
    const auto over = [&game] {
        const SensibleDataOnClientSettings* state = State();
        return game.events().Count(ToBusName(GameEvent::LevelEndViewOpened)) > 0 ||
               (game.events().Count(ToBusName(GameEvent::GameoverViewOpened)) > 0 && state != nullptr &&
                !state->reviveAvailable && !state->isPlayerAlive);
    };
    EconomyAttempt attempt;
    match.PlayUntil(over, maxFrames);
    if (game.events().Count(ToBusName(GameEvent::LevelEndViewOpened)) > 0) {
        SettleLevelEnd(match, attempt);
        attempt.golden = game.progress()
                             .WorldCollection()
                             ->at(static_cast<std::size_t>(world))
                             ->LevelCollection()
                             ->at(static_cast<std::size_t>(level));
    } else {
        attempt.coins = SavedCoins(match) - match.startingCoins();
        attempt.golden = game.state().collectiblesTaken;
    }
    return attempt;
}

EconomyAttempt EconomyAttempt::PlayEndless(GameContent& content, int targetScore, int seed) {
    BotMatch match(content, MatchRequest{GameType::Endless, 0, 0}, seed);
    GameHarness& game = match.game();
    const auto died = [&game] { return game.events().Count(ToBusName(GameEvent::PlayerDeath)) > 0; };
    const bool stopped = match.PlayUntil(
        [&died, targetScore] {
            return died() || (State() != nullptr && State()->lastEndlessScore >= targetScore);
        },
        maxFrames);
    if (!stopped) {
        throw std::runtime_error("the bot neither died nor scored " + std::to_string(targetScore) +
                                 " in ten minutes of Endless");
    }
    for (int frame = 0; !died(); ++frame) {
        if (frame >= maxFrames) {
            throw std::runtime_error("the bird did not fall in ten minutes of taps");
        }
        if (frame % throwAwayTapSpacing == 0) {
            game.Tap();
        }
        game.Step();
    }
    // The revive is offered first; refusing it ends the match with its level end.
    const auto ended = [&game] {
        return game.events().Count(ToBusName(GameEvent::LevelEndViewOpened)) > 0 ||
               game.Press("ReviveRefuseButton");
    };
    if (!game.StepUntil(ended, levelEndFrames)) {
        throw std::runtime_error("the Endless match did not reach its level end");
    }
    EconomyAttempt attempt;
    SettleLevelEnd(match, attempt);
    attempt.score = game.state().lastEndlessScore;
    attempt.golden = game.state().collectiblesTaken;
    return attempt;
}
