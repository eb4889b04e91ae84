#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

// How the finger reaches the revive button: a press and release in one frame, as a script or the
// bot sends it, or a mouse button held down for a few frames before it is let go. And which looks
// at a frame's press first: the UI, which routes it to the button, or the bird's input routine
// (the order the two came to exist in the run).
struct RevivePress {
    const char* what;
    int heldFrames;
    bool uiFirst;
};

void PrintTo(const RevivePress& press, std::ostream* out) {
    *out << press.what;
}

class RevivePressScenario : public ::testing::TestWithParam<RevivePress> {
protected:
    // An Endless match whose bird has just died with its revive left, and the revive view up with
    // its accept button ready.
    void SetUp() override {
        SessionOptions options;
        options.match = MatchRequest{GameType::Endless, 0, 0};
        options.seed = 5;
        game_ = std::make_unique<GameHarness>(options);
        Engine::Runtime& runtime = Engine::Runtime::Current();
        ASSERT_EQ(runtime.FindSubsystem<Engine::UiSystem>(), nullptr);
        ASSERT_EQ(runtime.FindSubsystem<Engine::Timing>(), nullptr);
        if (GetParam().uiFirst) {
            runtime.GetSubsystem<Engine::UiSystem>();
        } else {
            runtime.GetSubsystem<Engine::Timing>();
        }
        ASSERT_TRUE(game_->BootToGameplay());
        game_->Step(60);
        ASSERT_TRUE(game_->state().isPlayerAlive);
        // As an obstacle kills it.
        game_->state().SetPreEventLaunchConditions(GameEvent::PlayerDeath);
        ASSERT_TRUE(
            game_->StepUntil([] { return Engine::UiInput::FindPressable("ReviveAcceptButton"); }, 120))
            << "the revive view never offered its accept button";
        const Engine::Selectable& accept = *Engine::UiInput::FindPressable("ReviveAcceptButton");
        acceptAt_ = Engine::UiInput::PressPoint(accept);
    }

    std::size_t Taps() const { return game_->events().Count("Tap Pressed"); }

    Engine::LogCapture quiet_;
    std::unique_ptr<GameHarness> game_;
    Engine::Vector2 acceptAt_;
};

TEST_P(RevivePressScenario, AcceptingTheReviveNeverAlsoHopsTheBird) {
    const RevivePress& press = GetParam();
    const std::size_t tapsBefore = Taps();
    if (press.heldFrames == 0) {
        ASSERT_TRUE(game_->Press("ReviveAcceptButton"));
        game_->Step();
    } else {
        Engine::Input::PushPointerDown(acceptAt_);
        game_->Step(press.heldFrames);
        Engine::Input::PushPointerUp(acceptAt_);
        game_->Step();
    }
    ASSERT_EQ(game_->events().Count("Player Resurrect Success"), 1u) << "the press did not revive the bird";
    EXPECT_EQ(Taps(), tapsBefore) << "the press on the button also tapped the game";
    game_->Step(60);
    EXPECT_TRUE(game_->state().isPlayerAlive);
    EXPECT_EQ(game_->events().Count("Player Death"), 1u);
    EXPECT_EQ(Taps(), tapsBefore);

    // Where the button was, with its view gone, a tap is the game's again.
    ASSERT_FALSE(Engine::UiSystem::Current().IsPointerOverUi(acceptAt_));
    Engine::Input::PushTap(acceptAt_);
    game_->Step();
    EXPECT_EQ(Taps(), tapsBefore + 1) << "a tap on empty space no longer hops the bird";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, RevivePressScenario,
    ::testing::Values(RevivePress{"pressed_by_name_ui_first", 0, true},
                      RevivePress{"pressed_by_name_routines_first", 0, false},
                      RevivePress{"clicked_over_separate_frames_ui_first", 3, true},
                      RevivePress{"clicked_over_separate_frames_routines_first", 3, false}),
    [](const ::testing::TestParamInfo<RevivePress>& test) { return std::string(test.param.what); });

}  // namespace
