/*
 * Plays matches on the booted game by writing its shared state and sending game events, then reads
 * the labels, pictures, fills and view states that the screens end up with. Start begins a Story
 * or Endless match and Land imitates a single landing, each followed by two frames. Values are
 * written before the event that announces them, because the screens are read as they stand after
 * that event. Where a check follows an event with no step between, the change has to happen within
 * the sending call itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/PillarLevelSaveData.hpp"
#include "game/screens/MatchEndlessUiManager.hpp"
#include "tests/game/screens/MatchScreensFixture.hpp"

namespace {

class MatchHud : public MatchScreensFixture {
protected:
    // World and level count for Story only; an Endless match gets 0 for both whatever is passed.
    // The three fields are set before LevelLoad goes out, so its handlers see the new match and
    // not the previous one.
    void Start(GameType type, int world = 0, int level = 2) {
        General().currentGameType = type;
        General().currentWorld = type == GameType::Story ? world : 0;
        General().currentLevel = type == GameType::Story ? level : 0;
        State().SetPreEventLaunchConditions(GameEvent::LevelLoad);
        game.Step(2);
    }
    // The third name of a landing, as the landing routine sends it once the counters advanced.
    void Land(int streak) {
        // Both counters change before the event. Since the pillar count goes up by one here, a
        // test that wants pillar 10 sets pillarReached to 9 first.
        State().currentPerfectLandingStreak = streak;
        State().pillarReached += 1;
        // A streak of 0 stands for a normal landing, a positive one for a perfect landing.
        SendGameEvent(streak > 0 ? GameEvent::PerfectLanding3 : GameEvent::NormalLanding3);
        game.Step(2);
    }
    static Engine::View& ViewNamed(const std::string& name) {
        return *Named(name).GetComponent<Engine::View>();
    }
};

TEST_F(MatchHud, EndlessScoresOnePlusTheStreakAndThePointsPopupShowsEachLanding) {
    Start(GameType::Endless);
    EXPECT_EQ(Alpha("MatchEndlessHud"), 1.0f);
    EXPECT_EQ(Alpha("MatchStoryHud"), 0.0f);
    // Shown through its view, so the navigation's later Hide is not ignored.
    EXPECT_EQ(ViewNamed("MatchEndlessHud").state(), Engine::View::State::Visible);
    EXPECT_EQ(ViewNamed("MatchStoryHud").state(), Engine::View::State::NotVisible);
    EXPECT_EQ(Text("CurrentScore"), "0");
    std::vector<std::string> popups;
    // The points are 1 + 0, 1 + 1, 1 + 2 and 1 + 0, which add up to 7. The closing 0 shows that a
    // broken streak falls back to one point.
    for (const int streak : {0, 1, 2, 0}) {
        Land(streak);
        popups.push_back(Text("LastEndlessScoreValue"));
        // The fade may be at any stage after two frames, so the check only rules out a hidden
        // popup.
        EXPECT_NE(ViewNamed("LastEndlessScorePopup").state(), Engine::View::State::NotVisible);
    }
    EXPECT_EQ(popups, (std::vector<std::string>{"+1", "+2", "+3", "+1"}));
    EXPECT_EQ(Text("CurrentScore"), "7");
    EXPECT_EQ(State().lastEndlessScore, 7);
    EXPECT_EQ(screens.endlessHud->currentEndlessScoreValue, 7);
}

TEST_F(MatchHud, StoryBarFollowsThePillarsOfTheCourseAndBadgesShowTheLevels) {
    // Levels are counted from 0 in the data and from 1 on the badges, so level 7 reads 8 and the
    // one after it 9.
    Start(GameType::Story, 0, 7);
    EXPECT_EQ(Alpha("MatchStoryHud"), 1.0f);
    EXPECT_EQ(Alpha("MatchEndlessHud"), 0.0f);
    EXPECT_EQ(Text("CurrentLevelValue"), "8");
    EXPECT_EQ(Text("NextLevelValue"), "9");
    EXPECT_TRUE(Shows("CurrentLevelBadge", pictures.levelReached));
    EXPECT_TRUE(Shows("NextLevelBadge", pictures.levelNotReached));
    // A course of 21 pillar records.
    State().currentPillarCollection->clear();
    // The first record is where the bird starts, so 21 records make a course of 20 landings.
    for (int i = 0; i < 21; ++i) {
        State().currentPillarCollection->push_back(PillarLevelSaveData{});
    }
    // Land raises this to 10, and 10 of 20 landings fill half of the bar. Below, 19 becomes 20 and
    // fills it.
    State().pillarReached = 9;
    Land(0);
    EXPECT_FLOAT_EQ(Image("ProgressBar").fillAmount(), 0.5f);
    State().pillarReached = 19;
    Land(1);
    EXPECT_FLOAT_EQ(Image("ProgressBar").fillAmount(), 1.0f);
}

TEST_F(MatchHud, StoryCoinsAreMarkedAsTakenAndEndlessCoinsLeaveTheStoryHudAlone) {
    Start(GameType::Story);
    State().SetPreEventLaunchConditions(GameEvent::CollectibleTaken);
    // One coin marks index 0 and leaves index 1 as it was: the pictures are filled from the left
    // by count.
    EXPECT_TRUE(Shows("HudCoin 0", pictures.collectibleTaken));
    EXPECT_TRUE(Shows("HudCoin 1", pictures.collectibleNotTaken));
    Start(GameType::Endless);
    // Had these four coins gone on counting in the Story row after the one already taken, HudCoin
    // 2 would be marked too.
    for (int i = 0; i < 4; ++i) {
        State().SetPreEventLaunchConditions(GameEvent::CollectibleTaken);
    }
    EXPECT_TRUE(Shows("HudCoin 0", pictures.collectibleTaken)) << "kept from the Story match";
    EXPECT_TRUE(Shows("HudCoin 2", pictures.collectibleNotTaken));
}

TEST_F(MatchHud, TheCoinCounterRollsWithScrambledDigitsAndTheCoinsPopupRestarts) {
    General().currentCoins = 120;
    // An account switch replaces the amount without a roll, so the label is right before any frame
    // has passed.
    SendGameEvent(GameEvent::SwitchAccountCompleted);
    EXPECT_EQ(Text("CoinValue"), "120") << "set at once";
    Start(GameType::Story);
    State().SetPreEventLaunchConditions(GameEvent::CollectibleTaken);
    game.Step(2);
    EXPECT_EQ(Text("CoinFeedbackValue"), "+1");
    // Twelve frames later the second coin arrives, early enough for the popup of the first still
    // to be up.
    Wait(0.2f);
    State().SetPreEventLaunchConditions(GameEvent::CollectibleTaken);
    game.Step(3);
    const std::string rolling = Text("CoinValue");
    // The digits are scrambled during a roll, so their value cannot be foretold. Only the length
    // is fixed, as 120 to 122 all have three digits.
    EXPECT_EQ(rolling.size(), 3u);
    EXPECT_EQ(rolling.find_first_not_of("0123456789"), std::string::npos) << rolling;
    EXPECT_EQ(ViewNamed("CoinFeedbackPopup").state(), Engine::View::State::Showing) << "restarted";
    Wait(0.35f);
    EXPECT_EQ(Text("CoinValue"), "122") << "rolled to the second value";
    Wait(1.0f);
    EXPECT_EQ(ViewNamed("CoinFeedbackPopup").state(), Engine::View::State::NotVisible) << "hid itself";
}

TEST_F(MatchHud, APerfectLandingShowsItsCoinsAndTheBadgeInTheSavedLanguage) {
    Start(GameType::Story);
    // A perfect landing pays its streak in coins, hence +3 for a streak of 3.
    Land(3);
    EXPECT_EQ(Text("CoinFeedbackValue"), "+3");
    EXPECT_NE(ViewNamed("PerfectLandingPopup").state(), Engine::View::State::NotVisible);
    // The language comes from the session, so the expected badge is chosen at run time: French has
    // its own and every other language gets the English one.
    const Engine::UiSprite& expected = General().systemLanguage == Engine::SystemLanguage::French
                                           ? pictures.perfectLandingFrench
                                           : pictures.perfectLandingEnglish;
    EXPECT_TRUE(Shows("PerfectLandingImage", expected));
    // A new level clears both popups at once; no frame is stepped before the two checks.
    State().SetPreEventLaunchConditions(GameEvent::LevelLoad);
    EXPECT_EQ(ViewNamed("PerfectLandingPopup").state(), Engine::View::State::NotVisible);
    EXPECT_EQ(ViewNamed("CoinFeedbackPopup").state(), Engine::View::State::NotVisible);
}

TEST_F(MatchHud, ThePolicyLinkOpensTheShippedPageAcceptHidesAndRefuseQuits) {
    std::vector<std::string> opened;
    // Taking the launcher's place records the target instead of opening a browser, and returning
    // true reports a successful launch.
    Engine::UrlOpener::SetLauncher([&opened](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    ViewNamed("PolicyPopup").Show();
    // Twenty frames let the popup finish its fade before its buttons are pressed.
    game.Step(20);
    ASSERT_TRUE(game.Press("PolicyLinkButton"));
    game.Step(2);
    // This has to be an ASSERT, because opened[0] is read right after it.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("file:///")) << opened[0];
    EXPECT_TRUE(opened[0].ends_with("screens/pages/privacy-policy.html")) << opened[0];
    ASSERT_TRUE(game.Press("PolicyAcceptButton"));
    game.Step(2);
    EXPECT_EQ(ViewNamed("PolicyPopup").state(), Engine::View::State::Hiding);
    EXPECT_FALSE(Engine::Application::quitRequested());
    // Accept has just sent the popup into hiding, so it is shown again to give Refuse something to
    // be pressed on.
    ViewNamed("PolicyPopup").Show();
    game.Step(20);
    ASSERT_TRUE(game.Press("PolicyRefuseButton"));
    game.Step(2);
    EXPECT_TRUE(Engine::Application::quitRequested());
}

}  // namespace
