#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectWorld.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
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

}  // namespace
