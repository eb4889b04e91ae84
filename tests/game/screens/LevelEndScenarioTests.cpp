/*
 * Completes Story and Endless matches and checks the result screen: coins paid, records kept,
 * pictures and texts shown, and the offer to multiply the winnings. CompleteStory and
 * CompleteEndless set up the match, load it, put in its result and launch the completion;
 * AnimationEnds then steps frames until the result has played out. Story bonuses are paid during
 * that animation and the Endless bonus at once, so many checks depend on whether they stand before
 * or after it. The last tests leave the game midway and read the save file back.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/View.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/LevelEndEndlessScoreSettings.hpp"
#include "game/save/SensibleDataFile.hpp"
#include "game/screens/DoubleCoinsButtonManager.hpp"
#include "tests/game/screens/MatchScreensFixture.hpp"

namespace {

class LevelEnd : public MatchScreensFixture {
protected:
    // A Story match of world `world`, level `level` whose coin record is `record`, completed with
    // `taken` golden coins.
    void CompleteStory(int world, int level, int record, int taken, int coins = 100) {
        General().currentGameType = GameType::Story;
        General().currentWorld = world;
        General().currentLevel = level;
        General().currentCoins = coins;
        // The old record is written before the load and the completion, so the coins taken are
        // compared with it and not with what an earlier case left.
        game.progress().WorldCollection()->at(static_cast<std::size_t>(world))->UpdateLevel(level, record);
        State().SetPreEventLaunchConditions(GameEvent::LevelLoad);
        game.Step(2);
        // Set after the load and its two frames, so that the value stands when the completion
        // reads it.
        State().collectiblesTaken = taken;
        // Moved forward on each completion, so in a test that plays several cases Sent() and
        // AnimationEnds() see only the latest match.
        start_ = game.events().Names().size();
        State().SetPreEventLaunchConditions(GameEvent::MatchCompleted);
        // The navigation shows the level-end view on its name; these tests have none.
        Named("LevelEndView").GetComponent<Engine::View>()->Show(true);
    }

    // Keeps the same order as CompleteStory: the old best goes in before the load, the score after
    // it and before the completion.
    void CompleteEndless(int score, int best, int coins = 100) {
        General().currentGameType = GameType::Endless;
        General().currentWorld = 0;
        General().currentLevel = 0;
        General().currentCoins = coins;
        General().bestEndlessScore = best;
        State().SetPreEventLaunchConditions(GameEvent::LevelLoad);
        game.Step(2);
        State().lastEndlessScore = score;
        start_ = game.events().Names().size();
        State().SetPreEventLaunchConditions(GameEvent::MatchCompleted);
        // The navigation shows the level-end view on its name; these tests have none.
        Named("LevelEndView").GetComponent<Engine::View>()->Show(true);
    }

    // Gives up after 600 frames, ten seconds at 60 a second. It counts from start_, so a match
    // must have been completed first.
    bool AnimationEnds() {
        return game.StepUntil([this] { return CountOf(Sent(), "Level End Animation Ended") == 1; }, 600);
    }
    std::vector<std::string> Sent() const { return EventsSince(start_); }
    int Record(int world, int level) {
        return game.progress()
            .WorldCollection()
            ->at(static_cast<std::size_t>(world))
            ->LevelCollection()
            ->at(static_cast<std::size_t>(level));
    }
    // The offer counts as shown from half visible on, so callers need not wait for exact values of
    // its fade.
    bool OfferShown() { return Alpha("DoubleCoinsOffer") > 0.5f; }

    std::size_t start_ = 0;
};

TEST_F(LevelEnd, StoryNewCoinsPayTheirBonusesAsTheyAppearAndTheTripleOfferPaysTwiceMore) {
    const int matchesBefore = General().matchesCompleted;
    // Record 1 with three coins taken: coin 0 was already counted, while coins 1 and 2 are new and
    // pay 20 + 30 = 50.
    CompleteStory(0, 2, 1, 3);
    EXPECT_EQ(Record(0, 2), 3) << "the record is raised at once";
    // Summed here from the records of all worlds, the raised one included, to check the stored
    // total independently.
    int total = 0;
    for (const auto& world : *game.progress().WorldCollection()) {
        for (const int record : *world->LevelCollection()) {
            total += record;
        }
    }
    EXPECT_EQ(General().totalLevelCoinsCollected, total);
    EXPECT_EQ(General().matchesCompleted, matchesBefore + 1);
    EXPECT_EQ(General().currentCoins, 100) << "the bonuses are paid by the animation";
    // Before the animation only the coin from the old record is visible; the two new ones start
    // transparent and appear with their bonuses.
    EXPECT_EQ(Image("CollectibleIcon 0").color.a, 1.0f);
    EXPECT_TRUE(Shows("CollectibleIcon 0", pictures.collectibleTaken)) << "taken picture";
    EXPECT_EQ(Image("CollectibleIcon 1").color.a, 0.0f);
    EXPECT_EQ(Image("CollectibleIcon 2").color.a, 0.0f);
    EXPECT_EQ(Text("CollectibleBonusValue 1"), "+20");
    EXPECT_EQ(Text("CollectibleBonusValue 2"), "+30");
    EXPECT_FALSE(OfferShown());

    ASSERT_TRUE(AnimationEnds());
    EXPECT_EQ(General().currentCoins, 150);
    EXPECT_EQ(State().coinsGained, 50);
    EXPECT_EQ(CountOf(Sent(), "End Level Bonus Coin Gained"), 2u);
    EXPECT_EQ(Image("CollectibleIcon 2").color.a, 1.0f);
    EXPECT_EQ(Alpha("CollectibleBonus 0"), 0.0f) << "a coin already in the record pays nothing";
    EXPECT_EQ(Alpha("CollectibleBonus 2"), 1.0f);
    EXPECT_EQ(Alpha("LevelEndStoryButtons"), 1.0f);
    EXPECT_EQ(Alpha("LevelEndEndlessButtons"), 0.0f);
    ASSERT_TRUE(OfferShown());
    EXPECT_EQ(Text("DoubleCoinsTitle"), "TRIPLE your coins!");
    EXPECT_EQ(Text("DoubleCoinsMulti"), "X3");

    // The 50 are already paid, so tripling adds 2 x 50: 150 becomes 250. coinsGained stays at 50,
    // as the offer does not count towards it.
    ASSERT_TRUE(game.Press("DoubleCoinsButton"));
    game.Step(2);
    EXPECT_EQ(General().currentCoins, 250) << "50 won, tripled";
    EXPECT_EQ(State().coinsGained, 50);
    EXPECT_EQ(CountOf(Sent(), "End Level Bonus Coin Gained"), 3u);
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(game.Press("DoubleCoinsButton")) << "the offer is gone once taken";
}

TEST_F(LevelEnd, StoryCoinsAlreadyInTheRecordPayNothingAndMakeNoOffer) {
    struct Case {
        int record;
        int taken;
        int recordAfter;
        // A pointer to member, so each case can name the picture its third slot must end with.
        Engine::UiSprite GameplayUiBinding::Pictures::*lastIconPicture;
    };
    // In the second case one coin is taken against a record of 2. The better value counts, so
    // slots 0 and 1 show as taken and slot 2 as not taken.
    for (const Case& c : {Case{3, 3, 3, &GameplayUiBinding::Pictures::collectibleTaken},
                          Case{2, 1, 2, &GameplayUiBinding::Pictures::collectibleNotTaken}}) {
        SCOPED_TRACE(c.record * 10 + c.taken);
        // Read again for each case, because the match count keeps rising from one case to the
        // next.
        const int matchesBefore = General().matchesCompleted;
        const int totalBefore = General().totalLevelCoinsCollected;
        CompleteStory(0, 3, c.record, c.taken);
        ASSERT_TRUE(AnimationEnds());
        EXPECT_EQ(Record(0, 3), c.recordAfter);
        EXPECT_EQ(General().totalLevelCoinsCollected, totalBefore);
        EXPECT_EQ(General().matchesCompleted, matchesBefore + 1);
        EXPECT_EQ(General().currentCoins, 100);
        EXPECT_EQ(State().coinsGained, 0);
        EXPECT_EQ(CountOf(Sent(), "End Level Bonus Coin Gained"), 0u);
        EXPECT_FALSE(OfferShown());
        EXPECT_TRUE(Shows("CollectibleIcon 1", pictures.collectibleTaken));
        EXPECT_TRUE(Shows("CollectibleIcon 2", pictures.*c.lastIconPicture));
        EXPECT_EQ(Image("CollectibleIcon 2").color.a, 1.0f) << "every slot ends shown";
    }
}

TEST_F(LevelEnd, TheLevelLineReadsTheLevelTextTheGlobalNumberAndTheCompletionText) {
    game.progress().WorldCollection()->at(2)->SetBought(true);
    General().systemLanguage = Engine::SystemLanguage::English;
    // World and level count from 0, so this is the fourth level of the third world. Number 20
    // means that the two worlds before it hold 16 levels.
    CompleteStory(2, 3, 0, 0);
    EXPECT_EQ(Text("LevelCompletedValue"), "Level 20 completed");
}

TEST_F(LevelEnd, EndlessPaysHalfTheScoreAtOnceAndAnnouncesOnlyABetterScore) {
    struct Case {
        int best;
        int bestAfter;
        std::size_t records;
    };
    // The multiplier of the case, whatever the shipped content pays.
    game.session().content().levelEndEndlessScoreSettings().scoreCoinMultiplier = 0.5f;
    // Both cases score 37. Equalling the best of 37 is no record; beating 36 by one is.
    for (const Case& c : {Case{37, 37, 0u}, Case{36, 37, 1u}}) {
        SCOPED_TRACE(c.best);
        // 37 x 0.5 = 18.5 pays 18, so 100 becomes 118, and the doubling later adds another 18 for
        // 136. Coins go back to 100 on each call, so both cases expect the same sums.
        CompleteEndless(37, c.best);
        EXPECT_EQ(General().currentCoins, 118) << "floor(37 x 0.5) at once";
        EXPECT_EQ(State().coinsGained, 18);
        EXPECT_EQ(General().bestEndlessScore, c.bestAfter);
        EXPECT_EQ(Text("EndlessScoreValue"), "37");
        EXPECT_EQ(Text("EndlessBonusValue"), "+18");
        EXPECT_EQ(CountOf(Sent(), "Endless Record Achieved"), 0u) << "announced during the animation";
        ASSERT_TRUE(AnimationEnds());
        EXPECT_EQ(CountOf(Sent(), "Endless Record Achieved"), c.records);
        EXPECT_NEAR(Alpha("NewRecordPanel"), c.records == 1u ? 1.0f : 0.0f, 1e-4f);
        EXPECT_EQ(CountOf(Sent(), "End Level Bonus Coin Gained"), 1u);
        EXPECT_TRUE(Named("EndlessBonusPanel").GetComponent<Engine::CanvasGroup>()->blocksRaycasts());
        EXPECT_EQ(Alpha("LevelEndEndlessButtons"), 1.0f);
        EXPECT_EQ(Alpha("LevelEndStoryButtons"), 0.0f);
        ASSERT_TRUE(OfferShown());
        EXPECT_EQ(Text("DoubleCoinsTitle"), "DOUBLE your coins!");
        EXPECT_EQ(Text("DoubleCoinsMulti"), "X2");
        ASSERT_TRUE(game.Press("DoubleCoinsButton"));
        game.Step(2);
        EXPECT_EQ(General().currentCoins, 136);
    }
}

TEST_F(LevelEnd, EndlessScoreZeroStillAnnouncesItsBonusButMakesNoOffer) {
    // A score of 0 gives a bonus of 0. Its text and event still come, but with nothing won there
    // is nothing to multiply, and the best of 5 stays.
    CompleteEndless(0, 5);
    ASSERT_TRUE(AnimationEnds());
    EXPECT_EQ(General().currentCoins, 100);
    EXPECT_EQ(CountOf(Sent(), "End Level Bonus Coin Gained"), 1u);
    EXPECT_EQ(Text("EndlessBonusValue"), "+0");
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(General().bestEndlessScore, 5);
}

// Leaving the game while the Story animation still holds bonuses pays them before the save, once.
class LevelEndLeftMidway : public LevelEnd,
                           public ::testing::WithParamInterface<std::pair<const char*, float>> {};

TEST_P(LevelEndLeftMidway, TheSavedCoinsHoldTheBonusesPaidOnce) {
    const auto [how, after] = GetParam();
    // The same match as in the first Story test, so the bonuses still to come are 20 + 30.
    CompleteStory(0, 2, 1, 3);
    Wait(after);
    // If a bonus had been paid by now, the sums below would no longer show that leaving the game
    // paid them.
    ASSERT_EQ(General().currentCoins, 100) << "nothing paid yet";
    const std::string kind = how;
    if (kind == "focus") {
        Engine::Application::NotifyFocus(false);
    } else if (kind == "pause") {
        Engine::Application::NotifyPause(true);
    } else {
        Engine::Application::NotifyQuit();
    }
    // No frame is stepped after the notification, so the payment has to happen inside that call.
    EXPECT_EQ(General().currentCoins, 150);
    EXPECT_EQ(State().coinsGained, 50);
    // After a quit no more frames are played, and only the coins and the file are checked.
    if (kind != "quit") {
        ASSERT_TRUE(AnimationEnds()) << "the result still ends, at once";
        EXPECT_EQ(General().currentCoins, 150) << "not paid a second time";
        // One event for each of the two bonuses, counted over the whole result, so the rest of the
        // animation must not announce them again.
        EXPECT_EQ(CountOf(Sent(), "End Level Bonus Coin Gained"), 2u);
        EXPECT_TRUE(OfferShown());
    }
    // Read from disk and decoded, because the coins in memory would be right even if the save had
    // been written before the payment.
    std::ifstream file(game.dataDir() / "Save.pso", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto saved = SensibleDataFile::Decode(bytes, game.session().content().defaultProgress());
    EXPECT_EQ(saved->General()->currentCoins, 150) << "the save file holds the bonuses";
}

INSTANTIATE_TEST_SUITE_P(Ways, LevelEndLeftMidway,
                         ::testing::Values(std::pair{"focus", 0.1f}, std::pair{"pause", 0.4f},
                                           std::pair{"quit", 0.1f}),
                         [](const auto& param) {
                             // Turns the parameters into test names such as focusBeforeThePlay and
                             // pauseDuringThePlay. The limit of 0.25 s only separates the waits of
                             // 0.1 and 0.4 s.
                             return std::string(param.param.first) +
                                    (param.param.second < 0.25f ? "BeforeThePlay" : "DuringThePlay");
                         });

}  // namespace
