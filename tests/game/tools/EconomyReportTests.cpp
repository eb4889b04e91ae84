#include <filesystem>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/content/GameContent.hpp"
#include "game/model/LevelEndStoryScoreSettings.hpp"
#include "game/tools/EconomyAttempt.hpp"
#include "game/tools/EconomyReport.hpp"

namespace {

const std::filesystem::path contentFolder = PILLARHOP_SOURCE_CONTENT_DIR;

EconomyAttempt Completed(int coins, int bonus, int golden, int offer = 0) {
    EconomyAttempt attempt;
    attempt.completed = true;
    attempt.coins = coins;
    attempt.bonus = bonus;
    attempt.golden = golden;
    attempt.offer = offer;
    return attempt;
}

EconomyAttempt Failed(int coins, int golden = 0) {
    EconomyAttempt attempt;
    attempt.coins = coins;
    attempt.golden = golden;
    return attempt;
}

EconomyAttempt Endless(int score, int coins, int bonus) {
    EconomyAttempt attempt;
    attempt.completed = true;
    attempt.score = score;
    attempt.coins = coins;
    attempt.bonus = bonus;
    attempt.offer = bonus;
    return attempt;
}

// Three worlds of two levels; the third asks for more golden coins than the two before yield.
EconomyReport Fixture() {
    EconomyReport report(
        {{{"A", 0, 0, 2}, {"B", 300, 4, 2}, {"C", 1000, 8, 2}}, {{"Cheap", 100}, {"Dear", 900}}, 10});
    // World 0: level 0 cleared twice, level 1 once in two matches.
    report.AddStory(0, 0, Completed(100, 30, 2, 60));
    report.AddStory(0, 0, Completed(80, 30, 3, 60));
    report.AddStory(0, 1, Failed(20, 1));
    report.AddStory(0, 1, Completed(100, 20, 1, 40));
    // World 1: both levels cleared at the first try.
    report.AddStory(1, 0, Completed(200, 60, 3));
    report.AddStory(1, 1, Completed(300, 0, 0));
    // World 2: level 1 never cleared.
    report.AddStory(2, 0, Completed(50, 10, 1));
    report.AddStory(2, 1, Failed(10));
    report.AddEndless(10, Endless(12, 20, 6));
    report.AddEndless(10, Endless(8, 10, 4));
    return report;
}

TEST(EconomyReport, WorldsAddUpWhatTheirMatchesPaidAndWhatTheNextWorldTakes) {
    const std::vector<EconomyReport::WorldRow> worlds = Fixture().Worlds();
    ASSERT_EQ(worlds.size(), 3u);

    const EconomyReport::WorldRow& first = worlds[0];
    EXPECT_EQ(first.matches, 4);
    EXPECT_EQ(first.completed, 3);
    EXPECT_DOUBLE_EQ(first.payPerMatch, 75.0);
    EXPECT_DOUBLE_EQ(first.bonusPerMatch, 20.0);
    EXPECT_DOUBLE_EQ(first.offerPerMatch, 40.0);
    // Replays pay without the bonus: (300 - 80) / 4.
    EXPECT_DOUBLE_EQ(first.replayPay, 55.0);
    EXPECT_TRUE(first.cleared);
    // Level 0: one match paying 180 / 2; level 1: two matches paying 120 in all.
    EXPECT_DOUBLE_EQ(first.passMatches, 3.0);
    EXPECT_DOUBLE_EQ(first.passPay, 210.0);
    // Best records 3 and 1; a failed match sets no record.
    EXPECT_EQ(first.golden, 4);
    EXPECT_EQ(first.goldenMax, 6);
    EXPECT_EQ(first.nextPrice, 300);
    EXPECT_DOUBLE_EQ(first.priceInMatches, 4.0);
    // 10 to start + 210; 80 missing take two replays of 55; 30 are left.
    EXPECT_DOUBLE_EQ(first.savedAfterPass.value(), 220.0);
    EXPECT_EQ(first.replays, 2);
    EXPECT_DOUBLE_EQ(first.leftover.value(), 30.0);
    EXPECT_EQ(first.nextGoldenRequired, 4);
    EXPECT_EQ(first.goldenAvailable, 4);

    const EconomyReport::WorldRow& second = worlds[1];
    EXPECT_DOUBLE_EQ(second.payPerMatch, 250.0);
    EXPECT_DOUBLE_EQ(second.replayPay, 220.0);
    EXPECT_DOUBLE_EQ(second.savedAfterPass.value(), 530.0);
    // 470 missing: three replays of 220.
    EXPECT_EQ(second.replays, 3);
    EXPECT_DOUBLE_EQ(second.leftover.value(), 190.0);
    EXPECT_EQ(second.nextGoldenRequired, 8);
    EXPECT_EQ(second.goldenAvailable, 7);

    // A world that cannot be played through ends the progression; the last world has no next.
    const EconomyReport::WorldRow& third = worlds[2];
    EXPECT_FALSE(third.cleared);
    EXPECT_FALSE(third.savedAfterPass);
    EXPECT_FALSE(third.nextPrice);
    EXPECT_FALSE(third.replays);
    EXPECT_EQ(third.golden, 1);
}

TEST(EconomyReport, NothingMissingTakesNoReplayAndAReplayThatPaysNothingEndsTheProgression) {
    EconomyReport enough({{{"A", 0, 0, 1}, {"B", 100, 0, 1}, {"C", 500, 0, 1}}, {}, 0});
    enough.AddStory(0, 0, Completed(100, 0, 0));
    enough.AddStory(1, 0, Completed(60, 60, 3));
    const std::vector<EconomyReport::WorldRow> worlds = enough.Worlds();
    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_EQ(worlds[0].replays, 0);
    EXPECT_DOUBLE_EQ(worlds[0].leftover.value(), 0.0);
    // 60 saved against 500, and a replay pays 0: never affordable.
    EXPECT_DOUBLE_EQ(worlds[1].savedAfterPass.value(), 60.0);
    EXPECT_FALSE(worlds[1].replays);
    EXPECT_FALSE(worlds[1].leftover);
}

TEST(EconomyReport, CharactersCostMatchesOfTheFirstWorldAndOfTheWorldWhoseSavingsCoverThem) {
    const std::vector<EconomyReport::CharacterRow> characters = Fixture().Characters();
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0].name, "Cheap");
    EXPECT_NEAR(characters[0].matchesAtFirstWorld, 100.0 / 75.0, 1e-9);
    // 220 saved after the first world's pass.
    EXPECT_EQ(characters[0].typicalWorld, 0);
    EXPECT_NEAR(characters[0].matchesThere, 100.0 / 75.0, 1e-9);
    EXPECT_NEAR(characters[0].worldsWorth, 100.0 / 210.0, 1e-9);
    // The savings never reach 900: counted at the last world played, its 30 a match and its pass of 50.
    EXPECT_FALSE(characters[1].typicalWorld);
    EXPECT_DOUBLE_EQ(characters[1].matchesThere, 30.0);
    EXPECT_DOUBLE_EQ(characters[1].worldsWorth, 18.0);
}

TEST(EconomyReport, EndlessScoresAreAveragedPerScoreAsked) {
    const std::vector<EconomyReport::EndlessRow> endless = Fixture().Endless();
    ASSERT_EQ(endless.size(), 1u);
    EXPECT_EQ(endless[0].target, 10);
    EXPECT_EQ(endless[0].matches, 2);
    EXPECT_DOUBLE_EQ(endless[0].score, 10.0);
    EXPECT_DOUBLE_EQ(endless[0].coins, 15.0);
    EXPECT_DOUBLE_EQ(endless[0].bonus, 5.0);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(EconomyReport, PrintsFixedWidthColumnsOrMarkdown) {
    const EconomyReport report = Fixture();
    const std::vector<std::string> text = Lines(report.Print(EconomyReport::Format::Text));
    std::vector<std::string> worldTable;
    for (auto line = text.begin(); line != text.end(); ++line) {
        if (*line == "Story worlds") {
            worldTable.assign(line + 1, line + 5);
        }
    }
    ASSERT_EQ(worldTable.size(), 4u);
    EXPECT_EQ(worldTable[0].rfind("world ", 0), 0u);
    // Right-aligned columns: every line of the table ends in the same column.
    for (const std::string& line : worldTable) {
        EXPECT_EQ(line.size(), worldTable[0].size()) << line;
    }
    EXPECT_NE(worldTable[2].find(" 8/7 SHORT"), std::string::npos) << worldTable[2];
    EXPECT_EQ(worldTable[3].rfind("2 C ", 0), 0u);
    EXPECT_NE(worldTable[3].find("not cleared"), std::string::npos);

    const std::string markdown = report.Print(EconomyReport::Format::Markdown);
    EXPECT_NE(markdown.find("### Story worlds\n\n| world | matches | completed % | pay/match |"),
              std::string::npos);
    EXPECT_NE(markdown.find("\n| --- | ---: | ---: |"), std::string::npos);
    EXPECT_NE(
        markdown.find("\n| 0 A | 4 | 75 | 75.0 | 20.0 | 40.0 | 3.0 | 210 | 4/6 | 300 | 4.0 | 220 | 2 | 30 | "
                      "4/4 |\n"),
        std::string::npos)
        << markdown;
    EXPECT_NE(markdown.find("\n| Dear | 900 | 12.0 | - | 30.0 | 18.0 |\n"), std::string::npos) << markdown;
    EXPECT_NE(markdown.find("\n| 10 | 2 | 10.0 | 15.0 | 5.0 | 5.0 |\n"), std::string::npos) << markdown;
}

TEST(EconomyReport, AMatchOfAWorldWithoutAPriceIsRefused) {
    EconomyReport report({{{"A", 0, 0, 8}}, {}, 0});
    EXPECT_THROW(report.AddStory(1, 0, Completed(10, 0, 0)), std::out_of_range);
}

// A real match: the level end's bonus is the authored one for the coins taken, the offer
// triples it, and a second match on the same content starts again from the default progress
// (a record of 0, no coins) rather than from what the first left.
TEST(EconomyAttempt, ReadsWhatTheLevelEndCreditsAndStartsEachMatchFromTheDefaultProgress) {
    GameContent content(contentFolder);
    const std::vector<int>& bonuses =
        content.levelEndStoryScoreSettings().coinsToGiveForCollectibleCollection;
    const EconomyAttempt first = EconomyAttempt::PlayStory(content, 0, 0, 1);
    ASSERT_TRUE(first.completed);
    ASSERT_GT(first.golden, 0);
    EXPECT_EQ(first.bonus, std::accumulate(bonuses.begin(), bonuses.begin() + first.golden, 0));
    EXPECT_EQ(first.offer, 2 * first.bonus);
    EXPECT_GE(first.coins, first.bonus + first.golden);

    const EconomyAttempt second = EconomyAttempt::PlayStory(content, 0, 0, 1);
    EXPECT_EQ(second.bonus, first.bonus);
    EXPECT_EQ(second.coins, first.coins);
    EXPECT_EQ(second.golden, first.golden);
}

}  // namespace
