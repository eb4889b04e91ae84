/*
 * Presses the navigation buttons of a booted game and checks the names that go out on the event
 * bus, the views shown and the saved progress. PressAndSettle goes through the real press by name
 * and waits for the views, whereas a direct OnPress tests a button's own rule even when its view
 * is closed. Mark and SentSince cut the event list, so that a test compares only the names its own
 * action sent, in their order. Progress is changed before the press, since the buttons decide by
 * it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/View.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataBaseClass.hpp"
#include "game/model/SensibleDataWorld.hpp"
#include "game/screens/PauseButtonManager.hpp"
#include "game/screens/PlayLevelButtonManager.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

// Only the seed is fixed; with the other options at their defaults the boot ends on the menu and
// no match is running.
SessionOptions FromTheMenu() {
    SessionOptions options;
    options.seed = 7;
    return options;
}

// Goes through the global instance, so it may be called only while a game session exists.
SensibleDataGeneral& General() {
    return *SensibleDataBaseClass::instanceData()->General();
}

// The object of that name under a view (names repeat across views).
Engine::GameObject& In(const std::string& view, const std::string& name) {
    Engine::Transform* found = nullptr;
    // An open list in place of recursion. The view itself is not compared with the name. The
    // search stops after the child list that held a match, and within that list a later child of
    // the same name replaces an earlier one, so names should be unique inside a view.
    std::vector<Engine::Transform*> open{&Engine::GameObject::Find(view)->transform()};
    while (!open.empty() && found == nullptr) {
        Engine::Transform* at = open.back();
        open.pop_back();
        for (std::size_t i = 0; i < at->childCount(); ++i) {
            Engine::Transform& child = at->GetChild(i);
            if (child.gameObject().name() == name) {
                found = &child;
            }
            open.push_back(&child);
        }
    }
    if (found == nullptr) {
        throw std::runtime_error("test fixture: no " + name + " in " + view);
    }
    return found->gameObject();
}

// A view still fading in already counts as shown and one fading out no longer does, so a test need
// not wait for the end of a fade. The view must exist.
bool Shown(const std::string& view) {
    const auto* shown = Engine::GameObject::Find(view)->GetComponent<Engine::View>();
    return shown->state() == Engine::View::State::Showing || shown->state() == Engine::View::State::Visible;
}

class NavigationButtons : public ::testing::Test {
protected:
    // Comes before the game so that it also captures what the session logs while it is being
    // built.
    Engine::LogCapture quiet;
    GameHarness game{FromTheMenu()};

    void SetUp() override {
        ASSERT_TRUE(game.BootToGameplay());
        // Half a second for the menu to finish opening, as a press needs a view that is ready for
        // it.
        game.Step(30);
    }

    // The names sent from now on, by the next steps.
    std::size_t Mark() const { return game.events().Names().size(); }
    // The mark has to come from an earlier Mark of the same game, since it is used as an offset
    // without a check.
    std::vector<std::string> SentSince(std::size_t mark) const {
        const std::vector<std::string> names = game.events().Names();
        return {names.begin() + static_cast<std::ptrdiff_t>(mark), names.end()};
    }

    // The ASSERT leaves only this helper, so after a failed press the calling test is marked as
    // failed but runs on.
    void PressAndSettle(const std::string& name) {
        ASSERT_TRUE(game.Press(name)) << name << " is not there to press";
        game.Step(20);
    }
};

TEST_F(NavigationButtons, TheGameOpensOnTheMenuAndItsPlayButtonStartsTheSavedLevel) {
    EXPECT_TRUE(Shown("MenuView"));
    EXPECT_EQ(game.events().Count("Match Started"), 0u);
    // World 0 and level 0 read as Level 1, since the label counts from 1.
    EXPECT_EQ(In("PlayButton", "PlayLevelValue").GetComponent<Engine::TextLabel>()->text(), "Level 1");
    PressAndSettle("PlayButton");
    EXPECT_EQ(game.events().Count("Match Started"), 1u);
    EXPECT_FALSE(Shown("MenuView"));
    EXPECT_TRUE(Shown("PauseButtonView"));
    EXPECT_EQ(game.events().Count("Tap Pressed"), 0u) << "the press on the play button is not a jump";
}

TEST_F(NavigationButtons, PauseWhileTheBirdIsDeadSendsNothing) {
    PressAndSettle("PlayButton");
    auto& pause = *Engine::GameObject::Find("PauseButton")->GetComponent<PauseButtonManager>();
    game.state().isPlayerAlive = false;
    const std::size_t mark = Mark();
    // Called directly and checked with no frame in between, so only what the button itself sends
    // can turn up.
    pause.OnPress();
    EXPECT_TRUE(SentSince(mark).empty());
    game.state().isPlayerAlive = true;
    PressAndSettle("PauseButton");
    // The mark is still the one from before the dead press, so this list also proves that the
    // first press added nothing later on.
    EXPECT_EQ(SentSince(mark), (std::vector<std::string>{"Match Paused", "Pause View Opened"}));
    EXPECT_TRUE(Shown("PauseView"));
}

TEST_F(NavigationButtons, RestartFromThePauseViewEndsTheMatchWithADeathAndKeepsTheRevivesUsed) {
    PressAndSettle("PlayButton");
    // A number that a fresh start would not have, so that a reset by the restart would show.
    General().revivesUsed = 3;
    PressAndSettle("PauseButton");
    const std::size_t mark = Mark();
    PressAndSettle("RestartButton");
    const std::vector<std::string> sent = SentSince(mark);
    // The order matters: the match is resumed before the death is sent, and the death comes before
    // the new level load.
    const std::vector<std::string> expected{"Match Resumed", "Player Death", "Level Load",
                                            "Match View Opened", "Match Started"};
    // Guards the begin() + 5 below. Further names may follow during the settling frames, so just
    // the first five are compared.
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 5), expected);
    EXPECT_EQ(General().revivesUsed, 3);
    // The death that ends the old match must not bring up the game over view as a real one does.
    EXPECT_EQ(game.events().Count("Gameover View Opened"), 0u);
    EXPECT_FALSE(Shown("PauseView"));
}

TEST_F(NavigationButtons, TheNextLevelButtonOnTheLastLevelBeforeAnUnboughtWorldSendsToTheLevels) {
    General().currentWorld = 0;
    // A world has eight levels, so index 7 is the last one and the next level would lie in world
    // 1.
    General().currentLevel = 7;
    ASSERT_FALSE((*SensibleDataBaseClass::instanceData()->WorldCollection())[1]->Bought());
    auto& next = *In("LevelEndView", "NextLevelButton").GetComponent<PlayLevelButtonManager>();
    const std::size_t mark = Mark();
    // Called directly, because the level end view is not open at this point.
    next.OnPress();
    EXPECT_EQ(SentSince(mark), (std::vector<std::string>{"Match Exit", "Levels View Opened"}));
    // Progress stays put when the next world is not bought; otherwise the save would point to a
    // level that cannot be played.
    EXPECT_EQ(General().currentLevel, 7);
    EXPECT_EQ(General().currentWorld, 0);
}

TEST_F(NavigationButtons, With149CoinsTheFirstPlayOpensTheCharacterOfferAndTheNextPlays) {
    General().currentCoins = 149;
    const std::size_t mark = Mark();
    PressAndSettle("PlayButton");
    EXPECT_EQ(SentSince(mark), (std::vector<std::string>{"Character Trigger Buy View Opened"}));
    // The offer takes the place of the start: no level is loaded behind it.
    EXPECT_EQ(game.events().Count("Level Load"), 0u);
    // The offer covers the menu until it is put aside.
    EXPECT_FALSE(game.Press("PlayButton"));
    // Back puts the offer aside. The coins are still 149 at the second press, so it is the offer
    // already made, and not the amount, that lets the match start.
    Engine::Input::PushAction(Engine::InputAction::Back);
    game.Step(20);
    PressAndSettle("PlayButton");
    EXPECT_EQ(game.events().Count("Level Load"), 1u);
}

TEST_F(NavigationButtons, ThePlayLabelReadsTheGlobalLevelInStoryAndTheBestScoreInEndless) {
    auto& play = *Engine::GameObject::Find("PlayButton")->GetComponent<PlayLevelButtonManager>();
    const Engine::TextLabel& label = *play.levelValue;
    General().currentWorld = 2;
    General().currentLevel = 3;
    play.RefreshLabel();
    // Two full worlds of eight levels are 16, and index 3 is the fourth level of the third world:
    // 16 + 3 + 1 = 20.
    EXPECT_EQ(label.text(), "Level 20");
    General().currentGameType = GameType::Endless;
    General().bestEndlessScore = 57;
    play.RefreshLabel();
    EXPECT_EQ(label.text(), "Best 57");
}

TEST_F(NavigationButtons, TheEndlessButtonShowsTheBestScoreWhenTheMenuOpens) {
    // The reference is kept for the whole test, as the menu's label object lives on while a match
    // is played.
    const Engine::TextLabel& best =
        *In("EndlessButton", "EndlessBestValue").GetComponent<Engine::TextLabel>();
    EXPECT_EQ(best.text(), "Best 0");
    // Changed while the menu is open. The label is read again only after a match and the way back
    // through the pause view, which opens the menu anew.
    General().bestEndlessScore = 41;
    PressAndSettle("PlayButton");
    ASSERT_TRUE(game.Press("PauseButton"));
    game.Step(20);
    PressAndSettle("MenuButton");
    EXPECT_EQ(best.text(), "Best 41");
}

TEST_F(NavigationButtons, TheEndlessButtonStartsEndlessFromItsFirstWorldAndLevel) {
    // Left over from Story on purpose: the zeros below then prove a reset and not just the
    // starting values.
    General().currentWorld = 1;
    General().currentLevel = 4;
    PressAndSettle("EndlessButton");
    EXPECT_EQ(General().currentGameType, GameType::Endless);
    EXPECT_EQ(General().currentWorld, 0);
    EXPECT_EQ(General().currentLevel, 0);
    EXPECT_EQ(game.events().Count("Match Started"), 1u);
}

}  // namespace
