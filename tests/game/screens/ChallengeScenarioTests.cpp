/*
 * Plays whole games headlessly and follows challenges from a goal reached to the completion event,
 * the popup, the sound, the unlocked character and the save file. Most tests write a progress
 * value directly, step until the event is logged, then look up UI objects by name. Content and
 * progress are reached through the live session, so a change made by a test is what the running
 * game sees. Frame counts stand for time throughout, at 60 to the second. The parameterised suite
 * at the end measures the locked panel's descriptions in two languages.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/BinaryFormatter.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/View.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ChallengeScriptable.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/save/SensibleDataJson.hpp"
#include "game/scenes/SceneCatalog.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"
#include "tests/game/save/SaveTestSupport.hpp"
#include "tests/support/SoundRecorder.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace {

// Headless frames are 1/60 s: a pass every 30 frames, 2 s between two completions.
constexpr int PassFrames = 30;
constexpr int CompletionFrames = 120;
constexpr const char* Completed = "Challenge Completed";
// The shipped characters tied to challenges: the Gold Finch to the golden coins, the Runner to the
// Endless score, the Ace to the perfect landings.
constexpr int GoldFinch = 6;
// An index into the game state's characterCollection and equally into the progress's own
// CharacterCollection, so reordering the characters in the content means changing these constants.
constexpr int Runner = 7;
constexpr std::size_t Ace = 11;

// The fixed seed makes random choices repeat from run to run, which matters most for the match the
// bot plays.
SessionOptions FromTheMenu() {
    SessionOptions options;
    options.seed = 7;
    return options;
}

// A view still in its show animation counts as shown, so tests can look two frames after an event;
// in any other state but Visible it counts as not shown. The object must exist, since the result
// of Find is used unchecked.
bool Shown(const std::string& view) {
    const auto* shown = Engine::GameObject::Find(view)->GetComponent<Engine::View>();
    return shown->state() == Engine::View::State::Showing || shown->state() == Engine::View::State::Visible;
}

// Returns the sprite's address, so tests compare icons by identity with those held in the content.
const Engine::Sprite* PopupIcon() {
    return Engine::GameObject::Find("ChallengeIcon")->GetComponent<Engine::UiImage>()->sprite.texture;
}

// The text keeps its colour markup, so expected strings must include the tags.
std::string Description() {
    return Engine::GameObject::Find("ChallengeDescriptionValue")->GetComponent<Engine::TextLabel>()->text();
}

class ChallengeScenario : public ::testing::Test {
protected:
    // Declared before the game, so the capture begins before the session is built and ends after
    // it is destroyed.
    Engine::LogCapture quiet;
    GameHarness game{FromTheMenu()};
    std::vector<TestSupport::SoundRecorder::Call> sounds;
    // Initialised from game, so it has to stay below it.
    const Engine::Sprite* trophy = game.session().content().database().Find<Engine::Sprite>("badge/trophy");

    void SetUp() override {
        // With a null trophy, comparisons against it would prove nothing; a fatal failure here
        // keeps the test body from running.
        ASSERT_NE(trophy, nullptr);
        TestSupport::SoundRecorder::Install(sounds);
    }

    // Kept out of SetUp so that a test can change content, such as an icon or a threshold, before
    // the game starts.
    void Boot() {
        ASSERT_TRUE(game.BootToGameplay());
        game.Step(30);
    }

    SensibleDataGeneral& General() { return *game.progress().General(); }
    // Refers to the session's own challenge, so writing valueToReach through it moves the
    // threshold the running game compares with.
    ChallengeScriptable& Challenge(ChallengeType type) {
        return *game.session().content().gameState().challengeCollection.at(type);
    }
    bool Flag(ChallengeType type) { return game.progress().ChallengeCollection()->at(type); }
    // Counts exact matches among the play calls recorded since SetUp; each comparison adds 0 or 1.
    std::size_t CompletionSounds() const {
        std::size_t count = 0;
        for (const std::string& call : TestSupport::SoundRecorder::Texts(sounds, "play")) {
            count += call == "play Game Challenge Completed";
        }
        return count;
    }

    // Also checks that the icon exists and differs from the trophy; otherwise a popup that fell
    // back to the trophy could pass as showing the Runner.
    const Engine::Sprite* RunnerIcon() {
        const Engine::Sprite* icon = game.session().content().gameState().characterCollection[Runner]->uiIcon;
        EXPECT_NE(icon, nullptr);
        EXPECT_NE(icon, trophy);
        return icon;
    }

    // Does what choosing a character on screen would: the index goes into the state first, because
    // the event does not carry it. The 20 frames, a third of a second, give the panel time to
    // react.
    void Select(int character) {
        game.state().currentOnUiSelectedCharacter = character;
        SendGameEvent(GameEvent::CharacterSelected);
        game.Step(20);
    }
};

TEST_F(ChallengeScenario, AScoreReachedInTheMenuCompletesWithinAPassWithItsPopupAndOneSound) {
    Boot();
    game.Step(PassFrames);
    // A full pass with no goal reached sends nothing, so the event awaited below comes from the
    // score.
    EXPECT_EQ(game.events().Count(Completed), 0u);
    // Exactly the threshold: reaching it is enough, exceeding it is not required.
    General().bestEndlessScore = Challenge(ChallengeType::ScoreXValueOrMoreInEndlessMode).valueToReach;
    ASSERT_TRUE(game.StepUntilEvent(Completed, PassFrames));
    EXPECT_TRUE(Flag(ChallengeType::ScoreXValueOrMoreInEndlessMode));
    game.Step(2);
    EXPECT_TRUE(Shown("ChallengePopup"));
    EXPECT_EQ(PopupIcon(), RunnerIcon()) << "the Runner's icon, for the Endless score";
    EXPECT_EQ(CompletionSounds(), 1u);
    // The state names a challenge while the event is being sent and is back to None by now, so
    // listeners must read it during the event.
    EXPECT_EQ(game.state().latestChallengeCompleted, ChallengeType::None);
}

TEST_F(ChallengeScenario, TwoChallengesMetTogetherCompleteTwoSecondsApartEachWithItsPopup) {
    const Engine::Sprite* star = game.session().content().database().Find<Engine::Sprite>("icon/star");
    ASSERT_NE(star, nullptr);
    // Gives the Gold Finch an icon of its own, so that the two popups can be told apart.
    game.session().content().gameState().characterCollection[GoldFinch]->uiIcon =
        const_cast<Engine::Sprite*>(star);
    Boot();
    // Both goals are met in the same frame, so the test also fixes the order: the golden coins
    // complete before the Endless score.
    General().totalLevelCoinsCollected = 99;
    General().bestEndlessScore = 99;
    ASSERT_TRUE(game.StepUntilEvent(Completed, PassFrames));
    const std::int64_t first = *game.events().FirstFrameOf(Completed);
    game.Step(2);
    EXPECT_TRUE(Shown("ChallengePopup"));
    EXPECT_EQ(PopupIcon(), star) << "the Gold Finch's icon, for the golden coins";
    EXPECT_FALSE(Flag(ChallengeType::ScoreXValueOrMoreInEndlessMode)) << "one completion a pass";

    ASSERT_TRUE(game.StepUntil([&] { return game.events().Count(Completed) == 2; }, 2 * CompletionFrames));
    // The search starts one frame later, or it would find the first completion again.
    const std::int64_t second = *game.events().FirstFrameOf(Completed, first + 1);
    // One frame of tolerance for 2 s added up from frame times: gaps of 119 to 121 frames pass.
    EXPECT_NEAR(static_cast<double>(second - first), CompletionFrames, 1.0);
    game.Step(2);
    EXPECT_TRUE(Shown("ChallengePopup"));
    EXPECT_EQ(PopupIcon(), RunnerIcon()) << "the Runner's icon, for the Endless score";
    EXPECT_TRUE(Flag(ChallengeType::ScoreXValueOrMoreInEndlessMode));
    EXPECT_EQ(CompletionSounds(), 2u);
}

// The Runner has an icon here, but no longer faces the Endless score challenge.
TEST_F(ChallengeScenario, AChallengeTiedToNoCharacterShowsTheTrophy) {
    CharacterScriptable& runner = *game.session().content().gameState().characterCollection[Runner];
    // Differs from the trophy, so a popup that still picked the Runner would fail the last check.
    runner.uiIcon = game.session().content().database().Find<Engine::Sprite>("icon/star");
    runner.challengeToFace = nullptr;
    Boot();
    General().bestEndlessScore = 999;
    ASSERT_TRUE(game.StepUntilEvent(Completed, PassFrames));
    game.Step(2);
    EXPECT_TRUE(Shown("ChallengePopup"));
    EXPECT_EQ(PopupIcon(), trophy);
}

TEST_F(ChallengeScenario, TheExpertWorldsCountTheMomentOneIsReached) {
    ASSERT_EQ(Challenge(ChallengeType::ReachExpertLevels).valueToReach, 1);
    Boot();
    // A flag rather than a counter: true has to count as 1 to meet the threshold checked above.
    General().expertLevelsReached = true;
    const std::int64_t reached = game.frame();
    ASSERT_TRUE(game.StepUntilEvent(Completed, PassFrames));
    // A goal reached just after a pass waits for the next one, which is the longest delay allowed.
    EXPECT_LE(*game.events().FirstFrameOf(Completed) - reached, PassFrames);
    EXPECT_TRUE(Flag(ChallengeType::ReachExpertLevels));
}

TEST_F(ChallengeScenario, AThresholdOfZeroCompletesOnTheGameplaySceneFirstFrame) {
    // Zero is met with no level played. It is set before the scene loads, and Boot is not used
    // because it would step past the frame under test.
    Challenge(ChallengeType::PlayXLevels).valueToReach = 0;
    ASSERT_TRUE(game.StepUntil(
        [] {
            const Engine::Scene* gameplay =
                Engine::SceneManager::GetSceneByBuildIndex(SceneCatalog::GameplaySceneIndex);
            // The scene can be absent until it starts loading, hence the null check; stepping
            // stops at the first frame that finds it loaded.
            return gameplay != nullptr && gameplay->isLoaded();
        },
        600));
    // In the frame the scene came in, its components' first.
    EXPECT_EQ(game.events().Count(Completed), 1u);
    EXPECT_TRUE(Flag(ChallengeType::PlayXLevels));
}

// A challenge met in the middle of a match completes there; the popup never takes a tap from play.
TEST_F(ChallengeScenario, PillarsReachedInPlayCompleteDuringTheMatch) {
    Boot();
    // Set after booting because it builds on the current count: from 0 pillars the threshold is 3,
    // which play has to supply.
    Challenge(ChallengeType::BounceOnXValuePillars).valueToReach = General().pillarsReached + 3;
    ASSERT_TRUE(game.Press("PlayButton"));
    AutoplayBot bot(game.session().content());
    ASSERT_TRUE(game.StepUntil(
        [&] {
            // The condition is evaluated between frames, so it doubles as the bot's turn to act
            // before the next one.
            bot.BeforeFrame();
            return game.events().Count(Completed) > 0;
        },
        1800));
    EXPECT_TRUE(Flag(ChallengeType::BounceOnXValuePillars));
    // Shows that the completion came during play and not with the end of the match.
    EXPECT_TRUE(game.state().isPlayerAlive);
    game.Step(20);
    ASSERT_TRUE(Shown("ChallengePopup"));
    // The bot's own taps are already in the log, so the baseline is taken here; the bot no longer
    // acts after this, leaving the pushed tap as the one counted.
    const std::size_t taps = game.events().Count("Tap Pressed");
    const Engine::Rect card =
        Engine::RectTransform::Of(*Engine::GameObject::Find("ChallengePopup")).worldRect();
    Engine::Input::PushTap({card.x + card.width * 0.5f, card.y + card.height * 0.5f});
    game.Step(2);
    EXPECT_EQ(game.events().Count("Tap Pressed"), taps + 1) << "a tap on the card hops the bird";
}

TEST_F(ChallengeScenario, ThePopupClosesOnItsButtonOrByItselfAfterThreeSeconds) {
    Boot();
    General().revivesUsed = 99;
    ASSERT_TRUE(game.StepUntilEvent(Completed, PassFrames));
    // Longer than the 15 frames of the show animation, so the button is pressed on a popup at
    // rest.
    game.Step(20);
    ASSERT_TRUE(game.Press("ChallengePopupCloseButton"));
    game.Step(20);
    EXPECT_FALSE(Shown("ChallengePopup"));

    General().matchesCompleted = 999;
    ASSERT_TRUE(game.StepUntil([&] { return game.events().Count(Completed) == 2; }, 2 * CompletionFrames));
    game.Step(20);
    EXPECT_TRUE(Shown("ChallengePopup"));
    // Shown 0.25 s, then 3 s on screen.
    game.Step(160);
    // The popup is due to close 0.25 + 3 = 3.25 s after it opens, or 195 frames. By now 20 + 160 =
    // 180 have passed since the event; the next 20 make 200, just beyond it.
    EXPECT_TRUE(Shown("ChallengePopup"));
    game.Step(20);
    EXPECT_FALSE(Shown("ChallengePopup"));
}

// The whole way from a goal reached to the save: the checker completes the challenge, the characters
// view (hidden in the menu) owns the bird that faces it, and both are written.
TEST_F(ChallengeScenario, TheCompletionAndTheCharacterItUnlocksAreKeptInTheSaveFile) {
    TestSupport::TemporaryFolder folder("challenge-save");
    {
        // The inner scope destroys this second game before the file is read, so the checks below
        // see what reached the disk. The folder is declared outside it and outlives the game.
        SessionOptions options = FromTheMenu();
        options.dataDir = folder.path();
        GameHarness run(options);
        ASSERT_TRUE(run.BootToGameplay());
        run.progress().General()->perfectLandingsDone = 999;
        // One frame more than a pass, as this run skips the extra frames that Boot steps.
        ASSERT_TRUE(run.StepUntilEvent(Completed, PassFrames + 1));
    }
    // The save holds its JSON as a serialised string, so the string is unwrapped first and then
    // parsed.
    const std::shared_ptr<SensibleData> saved = SensibleDataJson::Read(
        Engine::BinaryFormatter::DeserializeString(SaveTest::ReadBytes(folder.path() / "Save.pso")));
    EXPECT_TRUE(saved->ChallengeCollection()->at(ChallengeType::ExecuteXValuePerfectLandings));
    // An untouched challenge, and below it a character still locked, must stay false; a save that
    // marked everything would fail here.
    EXPECT_FALSE(saved->ChallengeCollection()->at(ChallengeType::PlayXLevels));
    EXPECT_TRUE(saved->CharacterCollection()->at(Ace)) << "the Ace faces the perfect landings";
    EXPECT_FALSE(saved->CharacterCollection()->at(static_cast<std::size_t>(Runner)));
}

TEST_F(ChallengeScenario, ThePanelDescribesTheChallengeLockingTheCharacterOnDisplay) {
    Boot();
    // Below the threshold of 50, so the challenge stays open and the description shows both
    // numbers.
    General().bestEndlessScore = 12;
    Select(Runner);
    EXPECT_TRUE(Shown("ChallengeLockedPanel"));
    EXPECT_EQ(Description(), "Score 50 in Endless\n(best <color=#FCDB57>12</color>)");
    const Engine::Rect band =
        Engine::RectTransform::Of(*Engine::GameObject::Find("ChallengeLockedPanel")).worldRect();
    // Centre and size together place the band from x 70 to 1010 and from y 290 to 650 on the
    // canvas.
    EXPECT_FLOAT_EQ(band.x + band.width * 0.5f, 540.0f);
    EXPECT_FLOAT_EQ(band.y + band.height * 0.5f, 470.0f);
    EXPECT_FLOAT_EQ(band.width, 940.0f);
    EXPECT_FLOAT_EQ(band.height, 360.0f);
    EXPECT_EQ(Engine::GameObject::Find("Challenge Locked Canvas")->GetComponent<Engine::Canvas>()->sortOrder,
              33);
    EXPECT_EQ(Engine::GameObject::Find("Challenge Canvas")->GetComponent<Engine::Canvas>()->sortOrder, 50);

    Select(0);
    EXPECT_FALSE(Shown("ChallengeLockedPanel")) << "Pip is owned";
    Select(GoldFinch);
    EXPECT_TRUE(Shown("ChallengeLockedPanel"));
    Select(1);
    EXPECT_FALSE(Shown("ChallengeLockedPanel")) << "the Blue Jay is bought with coins";
    Select(GoldFinch);
    // Only ownership differs between the selections before and after this line, so the panel's
    // hiding must come from it.
    game.progress().UpdateCharacter(GoldFinch, true);
    Select(GoldFinch);
    EXPECT_FALSE(Shown("ChallengeLockedPanel")) << "the Gold Finch is owned now";
}

// The panel goes with the characters view, whichever way that closes.
TEST_F(ChallengeScenario, ThePanelHidesWhenTheCharactersViewCloses) {
    Boot();
    for (const char* leaving : {"Menu View Opened", "Character View Closed", "Levels View Opened"}) {
        SCOPED_TRACE(leaving);
        // Selected again in each round, because the previous one left the panel hidden.
        Select(Runner);
        ASSERT_TRUE(Shown("ChallengeLockedPanel"));
        // Sent straight to the bus, so no screen has to be opened or button pressed to leave the
        // view.
        Engine::UIEventBus::Send(leaving);
        game.Step(20);
        EXPECT_FALSE(Shown("ChallengeLockedPanel"));
    }
}

// Separate from ChallengeScenario because the language is a session option, fixed before the game
// is constructed, and that fixture builds its game without one.
class ChallengeDescriptions : public ::testing::TestWithParam<Engine::SystemLanguage> {};

// Every challenge's description, with a current value of five digits, fits the panel in both
// languages.
TEST_P(ChallengeDescriptions, EveryDescriptionFitsThePanel) {
    Engine::LogCapture quiet;
    SessionOptions options = FromTheMenu();
    options.language = GetParam();
    GameHarness game{options};
    ASSERT_TRUE(game.BootToGameplay());
    SensibleDataGeneral& general = *game.progress().General();
    general.totalLevelCoinsCollected = general.bestEndlessScore = general.pillarsReached = 29999;
    general.revivesUsed = general.perfectLandingsDone = general.matchesCompleted = 29999;
    // Loaded from the font file the session's content names, so the text is measured with the
    // game's own screen font.
    const Engine::FontAtlas font(game.session().contentFolder() / game.session().content().screenFont().file);
    auto& label = *Engine::GameObject::Find("ChallengeDescriptionValue")->GetComponent<Engine::UiLabel>();
    const std::vector<CharacterScriptable*>& characters = game.state().characterCollection;
    int described = 0;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        // Characters acquired in other ways have no challenge description to measure.
        if (characters[index]->acquisitionType != CharacterAcquisitionType::ByChallenge) {
            continue;
        }
        SCOPED_TRACE(characters[index]->id());
        game.state().currentOnUiSelectedCharacter = static_cast<int>(index);
        SendGameEvent(GameEvent::CharacterSelected);
        game.Step(20);
        // Refreshed after the selection and before the rectangle is read, so that the measurement
        // follows the new text.
        Engine::UiSystem::Current().Refresh();
        const Engine::Rect rect = label.rectTransform().worldRect();
        const Engine::Vector2 size = label.PreferredSize(font);
        EXPECT_LE(size.x, rect.width) << label.label().text();
        EXPECT_LE(size.y, rect.height) << label.label().text();
        ++described;
    }
    // Without this count, content with no challenge characters would pass with nothing measured.
    EXPECT_EQ(described, 7);
}

// Names each case after its language instead of an index; such names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, ChallengeDescriptions,
                         ::testing::Values(Engine::SystemLanguage::English, Engine::SystemLanguage::French),
                         [](const auto& tested) { return std::string(Engine::ToString(tested.param)); });

}  // namespace
