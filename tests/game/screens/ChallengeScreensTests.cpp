/*
 * Checks how challenges are presented to the player: the filled-in description text, the popup
 * that announces a completion and the panel that explains what locks a character. The description
 * cases call the text builder directly. The other tests share a cast of five characters registered
 * in a test world and drive the managers with game events: a test writes the game state, sends the
 * event, then reads the icon, the text or the view state, often before another frame has run.
 * World and cast are built before the managers, whose references are wired by hand ahead of the
 * first step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Popup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/View.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/screens/ChallengeLockedManager.hpp"
#include "game/screens/ChallengePopupManager.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"
#include "tests/game/screens/ChallengeFixture.hpp"
#include "tests/support/SoundRecorder.hpp"

namespace {

using ChallengeFixture::ChallengeWorld;

// One authored text and the result expected for it. In the authored text [X] stands for the
// current value, [Y] for the threshold and [EL] for a line break.
struct DescriptionCase {
    const char* name;
    const char* authored;
    int threshold;
    int current;
    const char* shown;
};

class ChallengeDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(ChallengeDescription, PutsTheThresholdALineBreakAndTheGoldenCurrentValueInPlace) {
    // The buffer starts with stale text on purpose: a builder that appended to it, or returned
    // early on an empty description, would leave these words behind and fail the comparison.
    std::string out = "left from the character shown before";
    ChallengeLockedManager::BuildDescription(GetParam().authored, GetParam().threshold, GetParam().current,
                                             out);
    EXPECT_EQ(out, GetParam().shown);
}

// EveryOccurrence, with threshold 500 and current 3, shows that a token may repeat: both [Y]
// become 500, the single [X] becomes the coloured 3, and the closing [EL] still yields a line
// break at the very end. Matching is exact, so a lower-case [x] or a spaced [E L] passes through
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ChallengeDescription,
    ::testing::Values(DescriptionCase{"InOrder", "[X][EL][Y]", 50, 12, "<color=#FCDB57>12</color>\n50"},
                      DescriptionCase{"InAText", "Score [X] of[EL][Y] points", 50, 12,
                                      "Score <color=#FCDB57>12</color> of\n50 points"},
                      DescriptionCase{"EveryOccurrence", "[Y] pillars[EL]([X]/[Y])[EL]", 500, 3,
                                      "500 pillars\n(<color=#FCDB57>3</color>/500)\n"},
                      DescriptionCase{"NoTokens", "Reach the expert worlds", 1, 0, "Reach the expert worlds"},
                      DescriptionCase{"Empty", "", 1, 0, ""},
                      DescriptionCase{"BracketsThatAreNoToken", "[x] [Z] [E L]", 1, 0, "[x] [Z] [E L]"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The characters as the screens see them: 0 free and owned, 1 bought with coins, 2 and 3 unlocked by
// the pillar and the level challenges, 4 by a challenge too but without an icon.
struct Characters {
    Engine::Sprite iconTexture;
    Engine::Sprite defaultTexture;
    // Sized once and never grown here, because the world's catalogue receives pointers to these
    // elements; a reallocation would leave them dangling. For the same reason the cast has to live
    // as long as the world is stepped.
    std::vector<CharacterScriptable> characters = std::vector<CharacterScriptable>(5);

    explicit Characters(ChallengeWorld& world) {
        characters[1].acquisitionType = CharacterAcquisitionType::ByCoin;
        characters[2].acquisitionType = CharacterAcquisitionType::ByChallenge;
        characters[2].challengeToFace = &world.Challenge(ChallengeType::BounceOnXValuePillars);
        characters[2].uiIcon = &iconTexture;
        characters[3].acquisitionType = CharacterAcquisitionType::ByChallenge;
        characters[3].challengeToFace = &world.Challenge(ChallengeType::PlayXLevels);
        characters[3].uiIcon = &iconTexture;
        characters[4].acquisitionType = CharacterAcquisitionType::ByChallenge;
        characters[4].challengeToFace = &world.Challenge(ChallengeType::ReviveLostBirdXValueTimes);
        for (CharacterScriptable& character : characters) {
            world.state.characterCollection.push_back(&character);
        }
        // One flag per character, so that an index means the same character in the catalogue and
        // in the saved flags. Everything starts locked, and then character 0 alone is marked as
        // owned.
        world.progress.SetCharacterCollection(std::make_shared<CharacterFlagList>(characters.size(), false));
        world.progress.UpdateCharacter(0, true);
    }
};

// A view still playing its show animation counts as shown, so callers need not wait for it to
// settle.
bool Shown(const Engine::View& view) {
    return view.state() == Engine::View::State::Showing || view.state() == Engine::View::State::Visible;
}

class ChallengePopup : public ::testing::Test {
protected:
    ChallengeWorld world;
    // Declared after the world because its constructor fills that world's state and progress;
    // members are initialized in declaration order.
    Characters cast{world};
    std::vector<TestSupport::SoundRecorder::Call> sounds;
    Engine::RectTransform& canvas = UiTestSupport::MakeCanvas();
    Engine::RectTransform& panel =
        UiTestSupport::MakeElement("ChallengePopup", canvas, {0.5f, 0.8f}, {0, 0}, {900, 260});
    Engine::Popup& popup = panel.gameObject().AddComponent<Engine::Popup>();
    Engine::RectTransform& iconRect =
        UiTestSupport::MakeElement("ChallengeIcon", panel, {0.1f, 0.5f}, {0, 0}, {180, 180});
    Engine::UiImage& icon = UiTestSupport::AddImage(iconRect);
    ChallengePopupManager& manager = panel.gameObject().AddComponent<ChallengePopupManager>();

    // The manager gets its view, icon and default picture before the first step, so no frame runs
    // with them unset. The default texture differs from the cast's icon texture, which lets a test
    // tell by address which picture was chosen.
    void SetUp() override {
        TestSupport::SoundRecorder::Install(sounds);
        manager.view = &popup;
        manager.icon = &icon;
        manager.defaultSprite.texture = &cast.defaultTexture;
        world.runtime.Step();
    }

    // Names the challenge in the game state just for the duration of the event. A listener
    // therefore has to read it while the event is being delivered; one that waited for the next
    // frame would find None.
    void Complete(ChallengeType challenge) {
        world.state.latestChallengeCompleted = challenge;
        SendGameEvent(GameEvent::ChallengeCompleted);
        world.state.latestChallengeCompleted = ChallengeType::None;
    }
};

struct IconCase {
    const char* name;
    ChallengeType challenge;
    bool characterIcon;
};

// Adds the parameter to the popup fixture through the interface class, so that the plain TEST_F
// cases can go on using ChallengePopup without one.
class ChallengePopupIcon : public ChallengePopup, public ::testing::WithParamInterface<IconCase> {};

// The unlocked character's icon; the default picture when no character is tied to the challenge, when
// the character has no icon, or when the game state names no challenge.
TEST_P(ChallengePopupIcon, ShowsTheUnlockedCharactersIconOrTheDefaultPicture) {
    Complete(GetParam().challenge);
    // Compared before any frame runs: the picture must be in place when the event returns, while
    // the popup itself gets two frames to come up.
    EXPECT_EQ(icon.sprite.texture, GetParam().characterIcon ? &cast.iconTexture : &cast.defaultTexture);
    world.runtime.StepFrames(2);
    EXPECT_TRUE(Shown(popup));
    EXPECT_EQ(TestSupport::SoundRecorder::Texts(sounds, "play"),
              std::vector<std::string>{"play Game Challenge Completed"});
}

// The cast decides the outcome. The pillar challenge belongs to character 2, which has an icon;
// the revive challenge belongs to character 4, which has none; no character faces the endless
// score challenge.
INSTANTIATE_TEST_SUITE_P(
    Characters, ChallengePopupIcon,
    ::testing::Values(IconCase{"CharacterWithIcon", ChallengeType::BounceOnXValuePillars, true},
                      IconCase{"CharacterWithoutIcon", ChallengeType::ReviveLostBirdXValueTimes, false},
                      IconCase{"NoCharacterTied", ChallengeType::ScoreXValueOrMoreInEndlessMode, false},
                      IconCase{"NoChallengeNamed", ChallengeType::None, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// At 1/60 s a frame, the 3 s hide time is 180 frames. The second completion comes at frame 60 and
// is followed by 150 more, so a timer left from the first showing would have run out by then, at
// 210 frames, while the new one has not. Another 60 frames take the second showing past its own
// time.
TEST_F(ChallengePopup, HidesItselfAfterItsTimeAndShowsAgainForTheNextCompletion) {
    popup.autoHideAfter = 3.0f;
    Complete(ChallengeType::BounceOnXValuePillars);
    world.runtime.StepFrames(60);
    ASSERT_EQ(popup.state(), Engine::View::State::Visible);
    // A completion while it shows starts it again, with the new icon and its full time.
    Complete(ChallengeType::ScoreXValueOrMoreInEndlessMode);
    EXPECT_EQ(icon.sprite.texture, &cast.defaultTexture);
    world.runtime.StepFrames(150);
    EXPECT_TRUE(Shown(popup)) << "the first showing's automatic hide was cancelled";
    world.runtime.StepFrames(60);
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(TestSupport::SoundRecorder::Texts(sounds, "play").size(), 2u);
}

class ChallengeLockedPanel : public ::testing::Test {
protected:
    ChallengeWorld world;
    Characters cast{world};
    Engine::RectTransform& canvas = UiTestSupport::MakeCanvas();
    Engine::RectTransform& panel =
        UiTestSupport::MakeElement("ChallengeLockedPanel", canvas, {0.5f, 0.0f}, {0, 470}, {940, 360});
    Engine::View& view = panel.gameObject().AddComponent<Engine::View>();
    Engine::RectTransform& labelRect =
        UiTestSupport::MakeElement("ChallengeDescriptionValue", panel, {0.5f, 0.5f}, {0, 0}, {880, 220});
    Engine::UiLabel& label = labelRect.gameObject().AddComponent<Engine::UiLabel>();
    ChallengeLockedManager& manager = panel.gameObject().AddComponent<ChallengeLockedManager>();

    // Gives the pillar challenge a threshold of 50 with 12 already reached, and leaves the level
    // challenge at the world's own threshold, which the replay test sees as 10. The panel type is
    // set to ByChallenge, so characters acquired in another way are not its concern.
    void SetUp() override {
        world.Challenge(ChallengeType::BounceOnXValuePillars).uiDescriptionCollection = {
            {Engine::SystemLanguage::English, "Bounce on [Y] pillars[EL]([X]/[Y])"},
            {Engine::SystemLanguage::French, "Rebondis sur [Y] piliers[EL]([X]/[Y])"}};
        world.Challenge(ChallengeType::PlayXLevels).uiDescriptionCollection = {
            {Engine::SystemLanguage::English, "Complete [Y] levels"},
            {Engine::SystemLanguage::French, "Termine [Y] niveaux"}};
        world.Challenge(ChallengeType::BounceOnXValuePillars).valueToReach = 50;
        world.General().pillarsReached = 12;
        manager.view = &view;
        manager.description = &label.label();
        manager.panelType = CharacterAcquisitionType::ByChallenge;
        world.runtime.Step();
    }

    // The index is stored before the event goes out, since the panel looks up the selected
    // character while handling it. It is passed on unchecked, which lets the hiding cases use -1
    // and 9.
    void Select(int character) {
        world.state.currentOnUiSelectedCharacter = character;
        SendGameEvent(GameEvent::CharacterSelected);
    }
};

TEST_F(ChallengeLockedPanel, ShowsTheLockingChallengeAndItsProgressInTheSavedLanguage) {
    Select(2);
    world.runtime.StepFrames(30);
    EXPECT_EQ(view.state(), Engine::View::State::Visible);
    EXPECT_EQ(label.label().text(), "Bounce on 50 pillars\n(<color=#FCDB57>12</color>/50)");
    // Language and counter change while the panel is already open. Selecting the same character
    // again must rebuild the text from both, giving French words and 13 in place of 12, with no
    // frame in between.
    world.General().systemLanguage = Engine::SystemLanguage::French;
    world.General().pillarsReached = 13;
    Select(2);
    EXPECT_EQ(label.label().text(), "Rebondis sur 50 piliers\n(<color=#FCDB57>13</color>/50)");
}

// Every new selection plays the show again, from hidden.
TEST_F(ChallengeLockedPanel, ReplaysItsShowForEachCharacterSelected) {
    Select(2);
    world.runtime.StepFrames(30);
    ASSERT_EQ(view.state(), Engine::View::State::Visible);
    Select(3);
    // No frame runs after the second selection, so the restarted animation is caught in its first
    // state; a panel that merely swapped its text would still be Visible here.
    EXPECT_EQ(view.state(), Engine::View::State::Showing);
    EXPECT_EQ(label.label().text(), "Complete 10 levels");
}

struct HiddenCase {
    const char* name;
    int character;
    bool owned;
};

class ChallengeLockedPanelHides : public ChallengeLockedPanel,
                                  public ::testing::WithParamInterface<HiddenCase> {};

// The panel is first brought fully on screen for character 2, otherwise a panel that had never
// opened would pass. NotVisible is expected straight after the selection, without a hide animation
// or a frame.
TEST_P(ChallengeLockedPanelHides, AtOnceForACharacterItDoesNotLock) {
    Select(2);
    world.runtime.StepFrames(30);
    ASSERT_EQ(view.state(), Engine::View::State::Visible);
    if (GetParam().owned) {
        world.progress.UpdateCharacter(GetParam().character, true);
    }
    Select(GetParam().character);
    EXPECT_EQ(view.state(), Engine::View::State::NotVisible);
}

// The catalogue holds five characters, 0 to 4, so 9 and -1 fall outside it on either side and must
// hide the panel instead of being looked up. Character 0 needs no owned flag here because the cast
// already grants it, whereas character 2 would lock the panel if it were not granted first.
INSTANTIATE_TEST_SUITE_P(Characters, ChallengeLockedPanelHides,
                         ::testing::Values(HiddenCase{"FreeAndOwned", 0, false},
                                           HiddenCase{"ByCoin", 1, false},
                                           HiddenCase{"ByChallengeButOwned", 2, true},
                                           HiddenCase{"OutsideTheCatalogue", 9, false},
                                           HiddenCase{"BeforeTheCatalogue", -1, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
