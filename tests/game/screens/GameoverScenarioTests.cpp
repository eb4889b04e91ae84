/*
 * Plays a match up to the player's death and checks the two game-over views: the one offering a
 * revive, whose refuse button opens late, and the plain one. DieIn has to come first in a test,
 * since it loads the match and sets the point from which Sent() lists event names. The tests then
 * wait, press buttons or send events, and read view states, coins and the order of the names sent.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/LevelEndEndlessScoreSettings.hpp"
#include "tests/game/screens/MatchScreensFixture.hpp"

namespace {

class Gameover : public MatchScreensFixture {
protected:
    // A match of that type on a level past the first (whose deaths revive by themselves), ended by
    // a death with the revive still there.
    void DieIn(GameType type) {
        General().currentGameType = type;
        General().currentWorld = 0;
        General().currentLevel = type == GameType::Story ? 2 : 0;
        // The load is launched once type, world and level are set, and gets two frames before the
        // death.
        State().SetPreEventLaunchConditions(GameEvent::LevelLoad);
        game.Step(2);
        // Taken between load and death, so Sent() leaves out the names of the load and holds those
        // the death itself sends.
        start_ = game.events().Names().size();
        State().SetPreEventLaunchConditions(GameEvent::PlayerDeath);
    }
    static Engine::View& ViewNamed(const std::string& name) {
        return *Named(name).GetComponent<Engine::View>();
    }
    std::vector<std::string> Sent() const { return EventsSince(start_); }

    std::size_t start_ = 0;
};

TEST_F(Gameover, TheRefuseButtonTakesNoPressForItsFirstSecondAndAHalf) {
    DieIn(GameType::Story);
    EXPECT_EQ(ViewNamed("GameoverReviveView").state(), Engine::View::State::Showing);
    EXPECT_EQ(ViewNamed("GameoverStandardView").state(), Engine::View::State::NotVisible);
    // Had the first wait gone on, the button would open 1.5 - 0.9 = 0.6 s after the second
    // opening, and the presses at 1.2 and 1.4 s would go through.
    Wait(0.9f);
    // A second opening of the game-over view starts the wait again.
    SendGameEvent(GameEvent::GameoverViewOpened);
    const Engine::Vector2 place =
        Engine::UiInput::PressPoint(*Named("ReviveRefuseButton").GetComponent<Engine::Button>());
    float waited = 0.0f;
    // Times count from the second opening. The two frames stepped in each round are added to
    // `waited`, so after 0.5 s the next wait is 1.2 - 0.533 = 0.667 s.
    for (const float at : {0.5f, 1.2f, 1.4f}) {
        Wait(at - waited);
        waited = at + 2.0f / 60.0f;
        EXPECT_FALSE(game.Press("ReviveRefuseButton")) << at << " s after the second opening";
        // A finger on the button's place does nothing either.
        Engine::Input::PushTap(place);
        game.Step(2);
    }
    EXPECT_EQ(CountOf(Sent(), "Player Resurrection Failed"), 0u);
    // The loop ends at about 1.43 s. Twelve more frames reach 1.63 s, just past the second and a
    // half, and by then the button must be fully visible.
    EXPECT_TRUE(game.StepUntil([] { return Alpha("ReviveRefuseButton") == 1.0f; }, 12));
    ASSERT_TRUE(game.Press("ReviveRefuseButton"));
    game.Step(2);
    EXPECT_EQ(Sent().back(), "Player Resurrection Failed") << "in Story refusing sends that name only";
    EXPECT_EQ(CountOf(Sent(), "Match Completed"), 0u);
    EXPECT_EQ(ViewNamed("GameoverReviveView").state(), Engine::View::State::NotVisible);
    EXPECT_EQ(ViewNamed("GameoverStandardView").state(), Engine::View::State::Showing)
        << "shown with its animation";
}

TEST_F(Gameover, RefusingInEndlessCompletesTheMatchAndLeadsToItsResult) {
    // The multiplier of the case, whatever the shipped content pays.
    game.session().content().levelEndEndlessScoreSettings().scoreCoinMultiplier = 0.5f;
    General().currentCoins = 10;
    DieIn(GameType::Endless);
    // An odd score makes the rounding show: 9 x 0.5 = 4.5 pays 4, so 10 coins become 14. It can be
    // set after the death because the match completes only on the refusal.
    State().lastEndlessScore = 9;
    Wait(1.6f);
    ASSERT_TRUE(game.Press("ReviveRefuseButton"));
    game.Step(2);
    const std::vector<std::string> sent = Sent();
    const auto failed = std::find(sent.begin(), sent.end(), "Player Resurrection Failed");
    ASSERT_NE(failed, sent.end());
    // Makes sure that two more names follow before they are read through the iterator.
    ASSERT_GE(sent.end() - failed, 3);
    EXPECT_EQ(*(failed + 1), "Match Completed");
    EXPECT_EQ(*(failed + 2), "Level End View Opened");
    EXPECT_EQ(Alpha("ReviveRefuseButton"), 0.0f) << "the refuse button ends hidden";
    EXPECT_FALSE(Named("ReviveRefuseButton").GetComponent<Engine::CanvasGroup>()->interactable());
    EXPECT_EQ(ViewNamed("GameoverStandardView").state(), Engine::View::State::NotVisible);
    EXPECT_EQ(General().currentCoins, 14) << "the Endless bonus, floor(9 x 0.5)";
}

TEST_F(Gameover, AcceptingRevivesAtOnceAndHidesBothViewsAndTheFadingRefuseButton) {
    DieIn(GameType::Story);
    const int revivesBefore = General().revivesUsed;
    // At 1.2 s the refuse button is partly visible but not yet open to presses, so accepting here
    // interrupts a fade in progress.
    Wait(1.2f);
    ASSERT_GT(Alpha("ReviveRefuseButton"), 0.0f) << "its fade is running";
    ASSERT_TRUE(game.Press("ReviveAcceptButton"));
    game.Step(2);
    EXPECT_FALSE(State().reviveAvailable);
    EXPECT_EQ(General().revivesUsed, revivesBefore + 1);
    EXPECT_EQ(CountOf(Sent(), "Player Resurrect Success"), 1u);
    EXPECT_EQ(ViewNamed("GameoverReviveView").state(), Engine::View::State::NotVisible);
    EXPECT_EQ(ViewNamed("GameoverStandardView").state(), Engine::View::State::NotVisible);
    // Brings the time to about 1.7 s, when a fade left running would have made the button visible
    // again.
    Wait(0.5f);
    EXPECT_EQ(Alpha("ReviveRefuseButton"), 0.0f) << "the stopped fade does not come back";
}

TEST_F(Gameover, WithoutARevivePlainGameOverShowsAndAVideoRequestHidesBoth) {
    DieIn(GameType::Story);
    // The death has already opened the revive view, so the flag takes effect only when the view is
    // opened again by the event below.
    State().reviveAvailable = false;
    SendGameEvent(GameEvent::GameoverViewOpened);
    EXPECT_EQ(ViewNamed("GameoverReviveView").state(), Engine::View::State::NotVisible);
    EXPECT_EQ(ViewNamed("GameoverStandardView").state(), Engine::View::State::Showing);
    // Only the plain view is up at this point, so the request must hide that one and leave the
    // revive view hidden.
    SendGameEvent(GameEvent::GameoverVideoRequested);
    EXPECT_EQ(ViewNamed("GameoverReviveView").state(), Engine::View::State::NotVisible);
    EXPECT_EQ(ViewNamed("GameoverStandardView").state(), Engine::View::State::NotVisible);
}

}  // namespace
