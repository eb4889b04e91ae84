/*
 * Plays the game frame by frame through the harness and judges each run by the events it logged
 * and the state it left. In most tests a bot supplies the input; the last one feeds in scripted
 * taps. Input for a frame has to be given before the step that plays it, so each loop acts first
 * and steps second. The match summary is handed no game, yet it follows the run, so it is created
 * before the first step.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"
#include "game/tools/InputScript.hpp"
#include "game/tools/MatchSummary.hpp"

namespace {

SessionOptions Level(int world, int level, int seed) {
    SessionOptions options;
    options.match = MatchRequest{GameType::Story, world, level};
    options.seed = seed;
    return options;
}

TEST(MatchScenario, TheBotPlaysWholeLevelsHeadless) {
    Engine::LogCapture quiet;
    int completed = 0;
    int landings = 0;
    // Six runs, seeds 5 to 10. The totals are checked after the loop, so one run may end without
    // completing the level, and the 80 landings are shared by all six.
    for (int seed = 5; seed <= 10; ++seed) {
        GameHarness game(Level(0, 1, seed));
        AutoplayBot bot(game.session().content());
        MatchSummary summary;
        // The frame limit turns a match that never ends into a failed assertion instead of an
        // endless loop.
        for (int frame = 0; frame < 6000 && !summary.over(); ++frame) {
            bot.BeforeFrame();
            game.Step();
        }
        ASSERT_TRUE(summary.over()) << "seed " << seed << ": the match neither ended nor killed the bird";
        completed += summary.result() == "completed" ? 1 : 0;
        landings += summary.landings();
        EXPECT_GT(bot.taps(), 0);
    }
    EXPECT_GE(completed, 5) << "the bot finished too few courses of level 0:1";
    EXPECT_GE(landings, 80);
}

TEST(MatchScenario, FromTheMenuTheBotPressesPlayThenTheNextLevel) {
    Engine::LogCapture quiet;
    // No match is requested here, so the run begins at the menu.
    SessionOptions options;
    options.seed = 5;
    GameHarness game(options);
    AutoplayBot bot(game.session().content());
    bot.pressesMenus = true;
    for (int frame = 0; frame < 9000 && game.events().Count("Match Started") < 2; ++frame) {
        bot.BeforeFrame();
        game.Step();
    }
    ASSERT_EQ(game.events().Count("Match Started"), 2u) << "the bot did not play two levels from the menu";
    const auto& log = game.events().entries();
    const auto firstEnd = game.events().FirstFrameOf("Level End View Opened");
    ASSERT_TRUE(firstEnd.has_value()) << "the first level did not end with the level end view";
    EXPECT_GT(*game.events().FirstFrameOf("Level Load", *firstEnd + 1), *firstEnd) << "pressed, not at once";
    EXPECT_EQ(log.front().event, "Level Load") << "the first level is pressed from the menu";
    EXPECT_EQ(game.progress().General()->currentLevel, 1) << "the next level, not a retry";
}

TEST(MatchScenario, EveryLandingIsAnnouncedInThreeSuccessiveFrames) {
    Engine::LogCapture quiet;
    GameHarness game(Level(0, 1, 5));
    AutoplayBot bot(game.session().content());
    MatchSummary summary;
    for (int frame = 0; frame < 6000 && !summary.over(); ++frame) {
        bot.BeforeFrame();
        game.Step();
    }
    const auto& log = game.events().entries();
    int normal = 0;
    int perfect = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const bool isNormal = log[i].event == "Pillar Reached";
        // Names are compared whole, so the follow-up "Pillar Reached2" is not taken for another
        // landing.
        if (!isNormal && log[i].event != "Perfect Landing") {
            continue;
        }
        (isNormal ? normal : perfect) += 1;
        const std::string second = isNormal ? "Pillar Reached2" : "Perfect Landing2";
        const std::string third = isNormal ? "Pillar Reached3" : "Perfect Landing3";
        // The search begins at the landing's own frame, which passes over the follow-ups of
        // earlier landings. A landing logged in frame 200 needs its second event in 201 and its
        // third in 202.
        EXPECT_EQ(game.events().FirstFrameOf(second, log[i].frame), log[i].frame + 1) << log[i].event;
        EXPECT_EQ(game.events().FirstFrameOf(third, log[i].frame), log[i].frame + 2) << log[i].event;
    }
    EXPECT_GT(normal, 0);
    EXPECT_GT(perfect, 0);
}

TEST(MatchScenario, ADeathOnTheFirstLevelRevivesTheBirdWithoutAGameOver) {
    Engine::LogCapture quiet;
    GameHarness game(Level(0, 0, 3));
    // Tapping on and on carries the bird over every pillar and out of the view.
    std::string taps;
    // Gives 48 taps, at frames 20, 28 and so on up to 396.
    for (int frame = 20; frame < 400; frame += 8) {
        taps += std::to_string(frame) + " tap\n";
    }
    InputScript script = InputScript::Parse(taps);
    ASSERT_TRUE(game.StepUntil(
        [&] {
            // The condition also feeds the script: it applies the taps of the coming frame before
            // asking about the death.
            script.Apply(game.frame() + 1);
            return game.events().Count("Player Death") > 0;
        },
        1200));
    game.Step(2);
    const std::int64_t death = *game.events().FirstFrameOf("Player Death");
    // An event that never came gives an empty optional, which compares unequal and fails the
    // check.
    EXPECT_EQ(game.events().FirstFrameOf("Player Resurrect Success", death), death);
    EXPECT_EQ(game.events().FirstFrameOf("Match View Opened", death), death);
    EXPECT_EQ(game.events().Count("Gameover View Opened"), 0u);
    EXPECT_TRUE(game.state().isPlayerAlive);
    EXPECT_EQ(game.progress().General()->revivesUsed, 0) << "the automatic revive is not counted";
}

}  // namespace
