/*
 * Plays through the screens of a booted game as a player would, with presses by name, key actions
 * and loss of focus, and checks views, focus, events, saves and sounds. Press sends one action and
 * steps one frame, and the tests add frames where a view has to finish its fade before it takes
 * presses or focus. Play leads from the menu into a running match. The number of saves is read
 * from the captured log, so that log must be in place before the game. The boot screen test builds
 * its own games, as it has to look before booting ends.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/View.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataBaseClass.hpp"
#include "game/save/UserSettingsFile.hpp"
#include "game/screens/QuitConfirmation.hpp"
#include "game/screens/ScreenNavigationManager.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"
#include "tests/support/SoundRecorder.hpp"

namespace {

// The fixed seed makes the course and the timing repeat, which the tests with frame limits depend
// on.
SessionOptions FromTheMenu() {
    SessionOptions options;
    options.seed = 7;
    return options;
}

// Counts a view that is still fading in, but not one fading out, so both opening and closing can
// be checked before the fade ends.
bool Shown(const std::string& view) {
    const auto* shown = Engine::GameObject::Find(view)->GetComponent<Engine::View>();
    return shown->state() == Engine::View::State::Showing || shown->state() == Engine::View::State::Visible;
}

// Read in binary so that the text reaches the decoder byte for byte. A file that cannot be opened
// gives an empty string.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The prompt object exists throughout and is hidden by its alpha alone, so any alpha above zero
// counts as shown.
bool QuitPromptShown() {
    return Engine::GameObject::Find("QuitPrompt")->GetComponent<Engine::CanvasGroup>()->alpha() > 0.0f;
}

std::string TextOf(const std::string& name) {
    const Engine::GameObject* object = Engine::GameObject::Find(name);
    return object != nullptr ? object->GetComponent<Engine::TextLabel>()->text() : std::string("<none>");
}

ScreenNavigationManager& Navigation() {
    return *Engine::GameObject::Find("Screen Navigation")->GetComponent<ScreenNavigationManager>();
}

std::string Focused() {
    const Engine::Selectable* control = Navigation().focused();
    return control != nullptr ? control->gameObject().name() : std::string("<none>");
}

class ScreenFlow : public ::testing::Test {
protected:
    // Ahead of the game in order to capture the log from the first line on; Saves counts in it.
    Engine::LogCapture quiet;
    GameHarness game{FromTheMenu()};

    void SetUp() override {
        ASSERT_TRUE(game.BootToGameplay());
        // Half a second for the menu to open fully, so that the first press or key finds it ready.
        game.Step(30);
    }

    // Callers wrap this in ASSERT_NO_FATAL_FAILURE, because an ASSERT in a helper ends the helper
    // alone and the test would go on without a match.
    void Play() {
        ASSERT_TRUE(game.Press("PlayButton"));
        game.Step(30);
        ASSERT_TRUE(game.state().isPlayerAlive);
    }

    // One frame is enough for the action to be handled, but not for a fade to end. Tests that go
    // on to press something in the new view step further first.
    void Press(Engine::InputAction action) {
        Engine::Input::PushAction(action);
        game.Step();
    }

    std::size_t Saves() const {
        std::size_t saves = 0;
        for (const Engine::LogEntry& entry : quiet.Entries()) {
            // A save is recognised by the start of its log message, so a change to that wording
            // would make the count stay at 0.
            saves += entry.message.starts_with("Game Session Offline Saved") ? 1u : 0u;
        }
        return saves;
    }
};

// The run starts on the menu: its view opens, and the menu's music is asked for once (on the player
// controller's first frame), so the playlist player has nothing to ignore. Back from a match, the
// menu button's "Menu View Opened" asks once again.
TEST_F(ScreenFlow, TheMenuOpensAtStartAndAsksForItsMusicOnce) {
    const char* ignored = "The playlist \"Main Menu Music\" is already playing: ignored\n";
    EXPECT_TRUE(Shown("MenuView"));
    EXPECT_FALSE(quiet.Contains(Engine::LogLevel::Warning, ignored));
    EXPECT_EQ(game.events().Count("Menu View Opened"), 0u) << "the views open without the bus name";
    ASSERT_NO_FATAL_FAILURE(Play());
    // The way back goes through the pause view, whose MenuButton sends the bus name that the start
    // did not.
    Press(Engine::InputAction::Pause);
    game.Step(20);
    ASSERT_TRUE(game.Press("MenuButton"));
    game.Step(30);
    EXPECT_TRUE(Shown("MenuView"));
    EXPECT_EQ(game.events().Count("Menu View Opened"), 1u);
    EXPECT_FALSE(quiet.Contains(Engine::LogLevel::Warning, ignored));
}

TEST_F(ScreenFlow, TheMenuHasTheFocusOnPlayAndTheArrowsAndSubmitReachEveryButton) {
    EXPECT_EQ(Focused(), "PlayButton");
    // Each move takes effect within the single frame that Press steps, so the focus can be read
    // straight away.
    Press(Engine::InputAction::NavigateDown);
    EXPECT_EQ(Focused(), "EndlessButton");
    Press(Engine::InputAction::NavigateDown);
    EXPECT_EQ(Focused(), "LevelsButton") << "straight below first";
    Press(Engine::InputAction::NavigateRight);
    EXPECT_EQ(Focused(), "OptionsButton");
    Press(Engine::InputAction::NavigateRight);
    EXPECT_EQ(Focused(), "OptionsButton") << "nothing further right";
    Press(Engine::InputAction::Submit);
    game.Step(20);
    EXPECT_TRUE(Shown("OptionsView"));
    EXPECT_EQ(Focused(), "MusicToggle") << "the focus goes to the view on top";
    Press(Engine::InputAction::Back);
    game.Step(20);
    EXPECT_FALSE(Shown("OptionsView"));
    EXPECT_FALSE(Engine::Application::quitRequested()) << "closing the options asks nothing";
    EXPECT_TRUE(Shown("MenuView"));
    // The press by name succeeds only if nothing covers the button, so it proves that the options
    // are really out of the way.
    EXPECT_TRUE(game.Press("PlayButton"));
    EXPECT_EQ(Focused(), "PlayButton");
}

TEST_F(ScreenFlow, HowToPlayPagesWithTheArrowsAndBackClosesItBeforeTheOptions) {
    ASSERT_TRUE(game.Press("OptionsButton"));
    game.Step(20);
    ASSERT_TRUE(game.Press("HowToPlayButton"));
    game.Step(20);
    EXPECT_TRUE(Shown("HowToPlayView"));
    // Looks the label up on each call, so that every check reads the current page.
    const auto page = [] {
        return Engine::GameObject::Find("HowToPlayPage")->GetComponent<Engine::TextLabel>()->text();
    };
    EXPECT_EQ(page(), "1 / 4");
    Press(Engine::InputAction::NavigateRight);
    game.Step(30);
    // Down turns a page forward just as Right does, so the two presses lead from 1 to 3. Left and
    // Up both go back.
    Press(Engine::InputAction::NavigateDown);
    game.Step(30);
    EXPECT_EQ(page(), "3 / 4");
    Press(Engine::InputAction::NavigateLeft);
    game.Step(30);
    EXPECT_EQ(page(), "2 / 4");
    // Left on the first slide does nothing: its arrow is hidden and locked.
    Press(Engine::InputAction::NavigateUp);
    game.Step(30);
    // The first Up has already led from 2 to 1; this one would show a step below the first page.
    Press(Engine::InputAction::NavigateUp);
    game.Step(30);
    EXPECT_EQ(page(), "1 / 4");
    // Back closes only the topmost view, so it takes two of them to get out of both.
    Press(Engine::InputAction::Back);
    game.Step(20);
    EXPECT_FALSE(Shown("HowToPlayView"));
    EXPECT_TRUE(Shown("OptionsView"));
    Press(Engine::InputAction::Back);
    game.Step(20);
    EXPECT_FALSE(Shown("OptionsView"));
}

TEST_F(ScreenFlow, SubmitOnTheFocusedPlayButtonStartsTheMatchWithoutAJumpAndTheMatchTakesNoFocus) {
    Press(Engine::InputAction::Submit);
    game.Step(30);
    EXPECT_EQ(game.events().Count("Match Started"), 1u);
    // The key that submits is also the one that jumps, so the press that starts the match must not
    // reach the bird as a tap.
    EXPECT_EQ(game.events().Count("Tap Pressed"), 0u);
    EXPECT_EQ(Focused(), "<none>") << "the pause button is never focused, so Space jumps";
    EXPECT_TRUE(Shown("PauseButtonView"));
}

TEST_F(ScreenFlow, BackInAMatchPausesAndSavesAndASecondBackResumesWithoutAJump) {
    ASSERT_NO_FATAL_FAILURE(Play());
    // Taken after the match has started, so that saves made on the way there are not counted.
    const std::size_t saves = Saves();
    Press(Engine::InputAction::Back);
    // Checked after one frame only: pause, view and save all have to come with the Back itself.
    EXPECT_EQ(game.events().Count("Match Paused"), 1u);
    EXPECT_TRUE(Shown("PauseView"));
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_FALSE(QuitPromptShown()) << "pausing asks nothing";
    // The focus moves to the pause view only when its fade is over, hence the wait before reading
    // it.
    game.Step(20);
    EXPECT_EQ(Focused(), "ResumeButton") << "once the view takes presses";
    Press(Engine::InputAction::Back);
    game.Step(20);
    EXPECT_EQ(game.events().Count("Match Resumed"), 1u);
    EXPECT_FALSE(Shown("PauseView"));
    EXPECT_EQ(game.events().Count("Tap Pressed"), 0u);
}

TEST_F(ScreenFlow, ThePauseKeyAndLosingTheFocusPauseAndThePauseKeyResumes) {
    ASSERT_NO_FATAL_FAILURE(Play());
    Press(Engine::InputAction::Pause);
    EXPECT_EQ(game.events().Count("Match Paused"), 1u);
    // Comes one frame after the pause, while the view is still opening, so the key does not depend
    // on the fade.
    Press(Engine::InputAction::Pause);
    EXPECT_EQ(game.events().Count("Match Resumed"), 1u);
    game.Step(20);
    // Imitates the window losing the focus, and the match has to pause without any key.
    Engine::Application::NotifyFocus(false);
    game.Step();
    EXPECT_EQ(game.events().Count("Match Paused"), 2u);
    EXPECT_FALSE(game.state().inputAvailable);
    // Getting the focus back does not resume by itself: the player still has to press
    // ResumeButton, which would not be there to press if the match had gone on.
    Engine::Application::NotifyFocus(true);
    game.Step(20);
    ASSERT_TRUE(game.Press("ResumeButton"));
    game.Step(20);
    EXPECT_EQ(game.events().Count("Match Resumed"), 2u);
    EXPECT_TRUE(game.state().inputAvailable);
    EXPECT_EQ(game.events().Count("Tap Pressed"), 0u) << "the resuming press is not a jump";
}

TEST_F(ScreenFlow, BackOnTheMenuAsksAndASecondBackWithinTheTimeQuits) {
    Press(Engine::InputAction::Back);
    EXPECT_TRUE(QuitPromptShown());
    EXPECT_EQ(TextOf("QuitPrompt"), "Press Escape again to quit");
    EXPECT_FALSE(Engine::Application::quitRequested());
    // Press has already stepped a frame of its own after the Back, so these frames at 60 a second
    // reach the end of the asking time.
    game.Step(static_cast<int>(QuitConfirmation::AskSeconds * 60.0f));
    EXPECT_FALSE(QuitPromptShown()) << "the question lapses";
    Press(Engine::InputAction::Back);
    EXPECT_FALSE(Engine::Application::quitRequested()) << "a Back after the time asks again";
    // One second is well inside the time, so the next Back answers the question just asked.
    game.Step(60);
    Press(Engine::InputAction::Back);
    EXPECT_TRUE(Engine::Application::quitRequested());
}

TEST_F(ScreenFlow, AButtonAndASwitchClickWhetherPressedOrSubmitted) {
    std::vector<TestSupport::SoundRecorder::Call> calls;
    // Installed after SetUp, so sounds from the boot and the menu's opening are not in the list.
    TestSupport::SoundRecorder::Install(calls);
    ASSERT_TRUE(game.Press("OptionsButton"));
    game.Step(20);
    ASSERT_EQ(Focused(), "MusicToggle");
    Press(Engine::InputAction::Submit);
    // One click comes from the pressed button and one from the submitted switch. Equality also
    // shows that the focus moving to the options made no sound of this kind.
    EXPECT_EQ(TestSupport::SoundRecorder::Texts(calls, "play"),
              (std::vector<std::string>{"play UI Button", "play UI Button"}));
}

TEST_F(ScreenFlow, ThePrivacyButtonOpensThePolicyWhichBackOrAcceptCloses) {
    EXPECT_FALSE(Shown("PolicyPopup"));
    ASSERT_TRUE(game.Press("PrivacyButton"));
    game.Step(20);
    EXPECT_TRUE(Shown("PolicyPopup"));
    EXPECT_EQ(Focused(), "PolicyLinkButton") << "the focus goes to the popup on top";
    Press(Engine::InputAction::Back);
    game.Step(20);
    EXPECT_FALSE(Shown("PolicyPopup"));
    EXPECT_FALSE(QuitPromptShown()) << "closing the popup asks nothing";
    // Opened a second time because Back has closed it, and Accept is the other way out that is
    // tested.
    ASSERT_TRUE(game.Press("PrivacyButton"));
    game.Step(20);
    ASSERT_TRUE(game.Press("PolicyAcceptButton"));
    game.Step(20);
    EXPECT_FALSE(Shown("PolicyPopup"));
    // Accept only closes the popup; it must not quit the game as refusing does.
    EXPECT_FALSE(Engine::Application::quitRequested());
    EXPECT_TRUE(Shown("MenuView"));
}

TEST_F(ScreenFlow, AGameOverOffersARetryOfTheSameLevelAndBackGoesToTheMenu) {
    // Level 1 and not 0, so that a retry which fell back to the first level would be noticed at
    // the end.
    SensibleDataBaseClass::instanceData()->General()->currentLevel = 1;
    ASSERT_NO_FATAL_FAILURE(Play());
    // Tapping on and on carries the bird over every pillar and out of the view.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            // One tap every eight frames keeps the bird in the air until the game over view opens.
            // The limit of 1500 frames is 25 seconds of play.
            if (game.frame() % 8 == 0) {
                game.Tap();
            }
            return game.events().Count("Gameover View Opened") > 0;
        },
        1500));
    game.Step(30);
    EXPECT_TRUE(Shown("GameoverReviveView")) << "the one revive is offered first";
    EXPECT_FALSE(Shown("GameoverStandardView"));
    EXPECT_FALSE(Shown("PauseButtonView"));
    // The refuse button does not take presses from the start, so the press is tried on every frame
    // until it succeeds, for at most 120 frames or two seconds. The press is itself the condition,
    // so it happens exactly once.
    ASSERT_TRUE(game.StepUntil([&] { return game.Press("ReviveRefuseButton"); }, 120));
    game.Step(30);
    EXPECT_FALSE(Shown("GameoverReviveView"));
    EXPECT_TRUE(Shown("GameoverStandardView"));
    ASSERT_TRUE(game.Press("RestartButton"));
    game.Step(30);
    // One start for the first try and one for the retry.
    EXPECT_EQ(game.events().Count("Match Started"), 2u);
    EXPECT_FALSE(Shown("GameoverStandardView"));
    EXPECT_EQ(SensibleDataBaseClass::instanceData()->General()->currentLevel, 1) << "a retry keeps the level";
}

TEST_F(ScreenFlow, TheMenuFromThePauseViewEndsTheMatchAndTheNextPlayHops) {
    ASSERT_NO_FATAL_FAILURE(Play());
    Press(Engine::InputAction::Pause);
    game.Step(20);
    ASSERT_TRUE(game.Press("MenuButton"));
    game.Step(30);
    EXPECT_TRUE(Shown("MenuView"));
    EXPECT_FALSE(Shown("PauseView"));
    // Leaving through the menu must end the match once, or the next Play would start on top of an
    // old one.
    EXPECT_EQ(game.events().Count("Match Exit"), 1u);
    ASSERT_NO_FATAL_FAILURE(Play());
    // The pause had taken the input away, and a new match has to give it back even though the old
    // one was never resumed by the player.
    EXPECT_TRUE(game.state().inputAvailable);
    game.Tap();
    game.Step();
    // The count covers the whole run, so 1 also proves that none of the earlier button presses was
    // taken for a jump.
    EXPECT_EQ(game.events().Count("Tap Pressed"), 1u);
    EXPECT_TRUE(game.StepUntilEvent("Pillar Reached", 240)) << "the bird hops on in the new match";
}

TEST_F(ScreenFlow, TheOptionsSwitchesAreSavedAtOnceAndReducedMotionStaysOutOfTheSave) {
    ASSERT_TRUE(game.Press("OptionsButton"));
    game.Step(30);
    // A reference to the live collection, so each lookup in the loop sees the value after the
    // press.
    const auto& switches = *SensibleDataBaseClass::instanceData()->UserFeedbackCollection();
    // All three switches start on, so a single press has to turn each of them off.
    for (const auto& [name, feedback] : {std::pair{"MusicToggle", UserFeedbackType::Music},
                                         std::pair{"SoundToggle", UserFeedbackType::SoundEffect},
                                         std::pair{"VibrationToggle", UserFeedbackType::Vibration}}) {
        SCOPED_TRACE(name);
        // Counted anew for every switch, so each must cause exactly one save of its own.
        const std::size_t saves = Saves();
        ASSERT_TRUE(game.Press(name));
        game.Step(2);
        EXPECT_FALSE(switches.at(feedback));
        EXPECT_EQ(Saves(), saves + 1) << "saved at once";
    }
    const std::filesystem::path save = game.dataDir() / "Save.pso";
    // Time and size are noted after the three switches have written the save, so any later change
    // could come only from the reduced motion switch.
    const auto saveTime = std::filesystem::last_write_time(save);
    const std::uintmax_t saveSize = std::filesystem::file_size(save);
    ASSERT_TRUE(game.Press("ReducedMotionToggle"));
    game.Step(2);
    // The setting has to arrive in two places: the values in use now and the settings file that
    // the next start reads.
    EXPECT_TRUE(UserSettings::Current().reducedMotion);
    EXPECT_TRUE(UserSettingsFile::Decode(ReadText(game.dataDir() / "settings.json")).reducedMotion);
    EXPECT_EQ(std::filesystem::last_write_time(save), saveTime) << "the save is not written for it";
    EXPECT_EQ(std::filesystem::file_size(save), saveSize);
}

// Does not use the ScreenFlow fixture, whose SetUp boots through to the menu, where the loading
// screen is no longer the subject. Each pass builds a game of its own with a different
// reachability.
TEST(BootScreen, TheAuthoredLoadingScreenShowsTheLoadingTextAndTheWarningWithoutAConnection) {
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "connected" : "no connection");
        Engine::LogCapture quiet;
        SessionOptions options;
        options.reachability = connected ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                         : Engine::NetworkReachability::NotReachable;
        GameHarness game{options};
        // Two frames are enough for the loading screen to appear and few enough for the boot not
        // to be over.
        game.Step(2);
        ASSERT_NE(Engine::GameObject::Find("Loading Screen"), nullptr) << "still booting";
        EXPECT_EQ(TextOf("Loading Text"), "Loading");
        EXPECT_EQ(TextOf("Loading Dots"), ".");
        EXPECT_EQ(TextOf("No Connection Text"), "No connection");
        const float alpha =
            Engine::GameObject::Find("No Connection Warning")->GetComponent<Engine::CanvasGroup>()->alpha();
        // The warning and its text exist in both cases; the connection decides only whether the
        // group's alpha is above zero.
        EXPECT_EQ(alpha > 0.0f, !connected);
    }
}

TEST_F(ScreenFlow, TheStoryHudComesWithTheMatchAndItsBarAndCoinsFollowThePlay) {
    SensibleDataGeneral& general = *SensibleDataBaseClass::instanceData()->General();
    // The bot plays by the same content as the session, so the landings come from real jumps and
    // not from events sent by the test.
    AutoplayBot bot(game.session().content());
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_TRUE(Shown("MatchStoryHud"));
    EXPECT_FALSE(Shown("MatchEndlessHud"));
    EXPECT_EQ(TextOf("CurrentLevelValue"), "1");
    EXPECT_EQ(TextOf("NextLevelValue"), "2");
    const auto* bar = Engine::GameObject::Find("ProgressBar")->GetComponent<Engine::UiImage>();
    // Kept as the baseline, so the check below needs no assumption about how full the bar is at
    // the start.
    const float startFill = bar->fillAmount();
    ASSERT_TRUE(game.StepUntil(
        [&] {
            // The bot has to act on every frame, so it is called from the condition, which is
            // evaluated again and again while the game steps.
            bot.BeforeFrame();
            // Both names are added up, so it does not matter which kind of landing the bot
            // achieves. The limit of 3000 frames is 50 seconds.
            return game.events().Count("Pillar Reached") + game.events().Count("Perfect Landing") >= 3;
        },
        3000));
    // One second lets the coin counter finish rolling; before that its digits are scrambled and
    // would not match.
    game.Step(60);
    EXPECT_GT(bar->fillAmount(), startFill);
    // Compared with the saved amount and not a fixed number, because how many coins the bot earns
    // depends on how it lands.
    EXPECT_EQ(TextOf("CoinValue"), std::to_string(general.currentCoins)) << "rolled to the saved coins";
}

}  // namespace
