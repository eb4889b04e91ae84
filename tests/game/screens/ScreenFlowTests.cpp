#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectWorld.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/QuitConfirmation.hpp"
#include "game/screens/TapToPlayScreen.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

SessionOptions TapToPlay() {
    SessionOptions options;
    options.tapToPlay = true;
    options.seed = 7;
    return options;
}

// The first active object of that name that has a screen label on, or nullptr.
const Engine::GameObject* ShownLabel(const std::string& name) {
    const Engine::GameObject* found = Engine::GameObject::Find(name);
    if (found == nullptr || !found->activeInHierarchy()) {
        return nullptr;
    }
    const auto* screen = found->GetComponent<Engine::ScreenLabel>();
    return screen != nullptr && screen->enabled() ? found : nullptr;
}

std::string TextOf(const std::string& name) {
    const Engine::GameObject* object = Engine::GameObject::Find(name);
    return object != nullptr ? object->GetComponent<Engine::TextLabel>()->text() : std::string("<none>");
}

TapToPlayScreen& Screen() {
    return *Engine::GameObject::Find("Tap To Play Screen")->GetComponent<TapToPlayScreen>();
}

class ScreenFlow : public ::testing::Test {
protected:
    Engine::LogCapture quiet;
    GameHarness game{TapToPlay()};

    void SetUp() override { ASSERT_TRUE(game.BootToGameplay()); }

    void TapAndSettle() {
        game.Tap();
        game.Step(2);
    }

    void Press(Engine::InputAction action) {
        Engine::Input::PushAction(action);
        game.Step();
    }

    std::size_t Saves() const {
        std::size_t saves = 0;
        for (const Engine::LogEntry& entry : quiet.Entries()) {
            saves += entry.message.starts_with("Game Session Offline Saved") ? 1u : 0u;
        }
        return saves;
    }
};

TEST_F(ScreenFlow, TheMenuWaitsForATapThatStartsTheSavedLevelWithoutAJump) {
    game.Step(30);
    EXPECT_EQ(Screen().state(), TapToPlayScreen::State::Menu);
    EXPECT_EQ(game.events().Count("Match Started"), 0u);
    EXPECT_NE(ShownLabel("Title"), nullptr);
    EXPECT_NE(ShownLabel("Prompt"), nullptr);
    EXPECT_EQ(ShownLabel("Score"), nullptr) << "no score before a match";
    EXPECT_EQ(TextOf("Prompt"), "Tap to play");
    EXPECT_EQ(TextOf("Level"), "Level 1");

    TapAndSettle();
    EXPECT_EQ(game.events().Count("Match Started"), 1u);
    EXPECT_EQ(Screen().state(), TapToPlayScreen::State::Playing);
    EXPECT_EQ(ShownLabel("Title"), nullptr);
    EXPECT_NE(ShownLabel("Score"), nullptr);
    EXPECT_EQ(TextOf("Score"), "0");
    EXPECT_EQ(game.events().Count("Tap Pressed"), 0u) << "the starting tap is not a jump";
}

TEST_F(ScreenFlow, LosingFocusPausesTheMatchAndATapResumesItWithoutAJump) {
    TapAndSettle();
    game.Step(30);
    Engine::Application::NotifyFocus(false);
    game.Step();
    EXPECT_EQ(game.events().Count("Match Paused"), 1u);
    EXPECT_EQ(Screen().state(), TapToPlayScreen::State::Paused);
    EXPECT_NE(ShownLabel("Paused"), nullptr);
    EXPECT_FALSE(game.state().inputAvailable);
    Engine::Application::NotifyFocus(true);
    game.Step(60);
    TapAndSettle();
    EXPECT_EQ(game.events().Count("Match Resumed"), 1u);
    EXPECT_TRUE(game.state().inputAvailable);
    EXPECT_EQ(game.events().Count("Tap Pressed"), 0u) << "the resuming tap is not a jump";
    game.Tap();
    game.Step();
    EXPECT_EQ(game.events().Count("Tap Pressed"), 1u) << "the next tap jumps";
}

TEST_F(ScreenFlow, AGameOverWaitsBeforeATapRetriesTheLevel) {
    SensibleDataBaseClass::instanceData()->General()->currentLevel = 1;
    TapAndSettle();
    // Tapping on and on carries the bird over every pillar and out of the view.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (game.frame() % 8 == 0) {
                game.Tap();
            }
            return game.events().Count("Gameover View Opened") > 0;
        },
        1500));
    game.Step();
    EXPECT_EQ(Screen().state(), TapToPlayScreen::State::GameOver);
    EXPECT_NE(ShownLabel("Game Over"), nullptr);
    EXPECT_EQ(ShownLabel("Score"), nullptr);
    TapAndSettle();
    EXPECT_EQ(game.events().Count("Match Started"), 1u) << "a tap at once after the end is not taken";
    game.Step(static_cast<int>(TapToPlayScreen::ResultHoldSeconds * 60.0f) + 1);
    TapAndSettle();
    EXPECT_EQ(game.events().Count("Match Started"), 2u);
    EXPECT_EQ(SensibleDataBaseClass::instanceData()->General()->currentLevel, 1) << "a retry keeps the level";
}

TEST_F(ScreenFlow, TheScoreAndTheCoinsFollowTheGame) {
    TapAndSettle();
    SensibleDataOnClientSettings& state = game.state();
    state.pillarReached = 12;
    SensibleDataBaseClass::instanceData()->General()->currentCoins = 345;
    game.Step();
    EXPECT_EQ(TextOf("Score"), "12");
    EXPECT_EQ(TextOf("Coins"), "Coins 345");
}

TEST_F(ScreenFlow, BackInAMatchPausesAndSavesAsLosingTheFocusDoes) {
    TapAndSettle();
    game.Step(30);
    const std::size_t saves = Saves();
    Press(Engine::InputAction::Back);
    EXPECT_EQ(Screen().state(), TapToPlayScreen::State::Paused);
    EXPECT_EQ(game.events().Count("Match Paused"), 1u);
    EXPECT_NE(ShownLabel("Paused"), nullptr);
    EXPECT_NE(ShownLabel("Prompt"), nullptr);
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_EQ(ShownLabel("Quit Prompt"), nullptr) << "pausing asks nothing";
    EXPECT_FALSE(Engine::Application::quitRequested());
    game.Step(60);
    TapAndSettle();
    EXPECT_EQ(Screen().state(), TapToPlayScreen::State::Playing) << "one tap resumes";
    EXPECT_EQ(game.events().Count("Tap Pressed"), 0u);
}

TEST_F(ScreenFlow, BackOnTheTitleOrWhilePausedAsksAndASecondBackQuits) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "title");
        GameHarness run{TapToPlay()};
        ASSERT_TRUE(run.BootToGameplay());
        if (paused) {
            run.Tap();
            run.Step(30);
            Engine::Input::PushAction(Engine::InputAction::Back);
            run.Step();
            ASSERT_EQ(Screen().state(), TapToPlayScreen::State::Paused);
        }
        Engine::Input::PushAction(Engine::InputAction::Back);
        run.Step();
        ASSERT_NE(ShownLabel("Quit Prompt"), nullptr);
        EXPECT_EQ(TextOf("Quit Prompt"), "Press Escape again to quit");
        EXPECT_FALSE(Engine::Application::quitRequested());
        run.Step(static_cast<int>(QuitConfirmation::AskSeconds * 60.0f) - 10);
        EXPECT_NE(ShownLabel("Quit Prompt"), nullptr);
        Engine::Input::PushAction(Engine::InputAction::Back);
        run.Step();
        EXPECT_TRUE(Engine::Application::quitRequested());
    }
}

TEST_F(ScreenFlow, TheQuitQuestionLapsesAndPlayingOnCancelsIt) {
    Press(Engine::InputAction::Back);
    game.Step(static_cast<int>(QuitConfirmation::AskSeconds * 60.0f));
    EXPECT_EQ(ShownLabel("Quit Prompt"), nullptr);
    Press(Engine::InputAction::Back);
    EXPECT_FALSE(Engine::Application::quitRequested()) << "a Back after the time asks again";
    EXPECT_NE(ShownLabel("Quit Prompt"), nullptr);

    TapAndSettle();
    EXPECT_EQ(Screen().state(), TapToPlayScreen::State::Playing);
    EXPECT_EQ(ShownLabel("Quit Prompt"), nullptr);
    Press(Engine::InputAction::Back);
    EXPECT_FALSE(Engine::Application::quitRequested());
    EXPECT_EQ(Screen().state(), TapToPlayScreen::State::Paused);
}

TEST_F(ScreenFlow, SubmitStartsThePauseKeyPausesAndResumesWithoutAJump) {
    Press(Engine::InputAction::Submit);
    game.Step();
    EXPECT_EQ(Screen().state(), TapToPlayScreen::State::Playing);
    game.Step(30);
    Press(Engine::InputAction::Pause);
    EXPECT_EQ(Screen().state(), TapToPlayScreen::State::Paused);
    Press(Engine::InputAction::Pause);
    EXPECT_EQ(Screen().state(), TapToPlayScreen::State::Playing);
    EXPECT_EQ(game.events().Count("Match Resumed"), 1u);
    EXPECT_EQ(game.events().Count("Tap Pressed"), 0u);
    EXPECT_FALSE(Engine::Application::quitRequested());
}

}  // namespace
