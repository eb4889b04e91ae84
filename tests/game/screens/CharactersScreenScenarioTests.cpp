/*
 * Plays the characters screen through a whole headless game: buttons are pressed by object name,
 * frames are stepped until the views settle, and then views, tiles, coins, ownership and sent
 * events are read back. A character can be displayed on the bird without being worn, and much of
 * what is checked is when the two differ and when they come together again. Further tests cover
 * the offer that leads to the screen and the level that follows when it is declined. The last one
 * saves a purchase and reads it in a second game started on the same folder.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ChallengeScriptable.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataBaseClass.hpp"
#include "game/model/SensibleDataWorld.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"
#include "game/screens/CharacterSelectionElement.hpp"
#include "game/screens/CharacterTriggerBuyDenyManager.hpp"
#include "game/screens/CharactersButtonManager.hpp"
#include "game/screens/CharactersViewManager.hpp"
#include "game/screens/ScreenNavigationManager.hpp"
#include "game/screens/TutorialCharactersHandManager.hpp"
#include "game/tools/GameHarness.hpp"
#include "tests/support/SoundRecorder.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace {

// The shipped catalogue: 0 is free, 1 costs 150 coins, 2 costs 300, 5 is the reward, 6 is unlocked
// by a challenge.
constexpr int BlueJay = 1;
constexpr int Robin = 2;
constexpr int Flamingo = 5;
constexpr int GoldFinch = 6;

// A fixed seed, so that each run of a test starts from the same random sequence.
SessionOptions FromTheMenu() {
    SessionOptions options;
    options.seed = 7;
    return options;
}

// Looks up the live progress on each call instead of keeping a reference, so it also serves the
// save test, where a second game replaces the first.
SensibleDataGeneral& General() {
    return *SensibleDataBaseClass::instanceData()->General();
}

// The index must lie inside the catalogue: the cast to an unsigned type turns a negative number
// into a huge one.
bool Owned(int character) {
    return (
        *SensibleDataBaseClass::instanceData()->CharacterCollection())[static_cast<std::size_t>(character)];
}

// Throws with the object's name when the object or its component is missing. The test then fails
// with a readable message instead of following a null pointer.
template <class T>
T& On(const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    if (object == nullptr || object->GetComponent<T>() == nullptr) {
        throw std::runtime_error("test fixture: nothing fitting on " + name);
    }
    return *object->GetComponent<T>();
}

// Counts a view that is still animating in as shown. A misspelt name throws in On, so it cannot
// pass for a hidden view in an EXPECT_FALSE.
bool Shown(const std::string& view) {
    const auto state = On<Engine::View>(view).state();
    return state == Engine::View::State::Showing || state == Engine::View::State::Visible;
}

// Returns a placeholder when nothing has the focus, so that comparisons and failure messages
// always have a name to work with.
std::string Focused() {
    const Engine::Selectable* control = On<ScreenNavigationManager>("Screen Navigation").focused();
    return control != nullptr ? control->gameObject().name() : std::string("<none>");
}

// The log capture is declared before the game, so it is already active during the boot and
// outlasts the game's shutdown.
class CharactersScreen : public ::testing::Test {
protected:
    Engine::LogCapture quiet;
    GameHarness game{FromTheMenu()};

    void SetUp() override {
        ASSERT_TRUE(game.BootToGameplay());
        game.Step(30);
    }

    // Press reports false when the control cannot be pressed, which is treated as fatal here. In
    // GoogleTest such a failure returns from this helper alone and the test body carries on, so
    // the first failure reported is the one to look at. The 40 frames let the view transitions
    // finish.
    void PressAndSettle(const std::string& name) {
        ASSERT_TRUE(game.Press(name)) << name << " is not there to press";
        game.Step(40);
    }

    void Open() { PressAndSettle("CharactersButton"); }

    CharacterSelectionElement& Tile(int character) {
        return On<CharacterSelectionElement>("CharacterTile " + std::to_string(character));
    }

    // The position in the event list, not a copy of it. Taking a mark just before an action lets
    // the two helpers below ignore whatever the boot and the opening of the screen have sent.
    std::size_t Mark() const { return game.events().Names().size(); }
    std::vector<std::string> SentSince(std::size_t mark) const {
        // Held in a local so that both iterators below come from the same vector.
        const std::vector<std::string> names = game.events().Names();
        return {names.begin() + static_cast<std::ptrdiff_t>(mark), names.end()};
    }
    std::size_t CountSince(std::size_t mark, const std::string& name) const {
        const std::vector<std::string> sent = SentSince(mark);
        return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), name));
    }
};

// There are 18 tiles for 13 characters, six to a page, which makes three pages with tiles 13 to 17
// left over. Those stay in place but are transparent.
TEST_F(CharactersScreen, OpensOverTheHiddenMenuWithEveryCharacterOnItsTileAndTheWornOneMarked) {
    Open();
    EXPECT_TRUE(Shown("CharactersView"));
    EXPECT_FALSE(Shown("MenuView"));
    EXPECT_TRUE(game.state().onCharacterSelection) << "the bird hops in place while the view is open";
    const std::vector<CharacterScriptable*>& catalogue = game.state().characterCollection;
    ASSERT_EQ(catalogue.size(), 13u);
    for (int character = 0; character < 18; ++character) {
        SCOPED_TRACE(character);
        CharacterSelectionElement& tile = Tile(character);
        // Guards the catalogue lookup as well as the expectations: indexing it with 13 or more
        // would run past its end.
        const bool used = character < 13;
        EXPECT_EQ(tile.ownCanvasGroup->alpha(), used ? 1.0f : 0.0f) << "tiles past the catalogue are hidden";
        if (used) {
            EXPECT_EQ(tile.characterScriptable, catalogue[static_cast<std::size_t>(character)]);
            EXPECT_EQ(tile.characterIndexOnServer, character);
            EXPECT_EQ(tile.locked(), character != 0);
        }
    }
    // The selected tile is recognised by its hitbox, which stops taking presses while it is
    // selected. Several tests below rely on this.
    EXPECT_FALSE(Tile(0).hitbox->interactable()) << "the worn character's tile is the selected one";
    EXPECT_TRUE(Tile(BlueJay).hitbox->interactable());
    EXPECT_EQ(On<Engine::PageScrollView>("CharacterPages").pageCount(), 3);
}

TEST_F(CharactersScreen, ALockedCharacterShowsOnTheBirdButTheWornOneComesBackOnClosing) {
    Open();
    const std::size_t mark = Mark();
    PressAndSettle("CharacterTile 2");
    EXPECT_EQ(game.state().currentOnUiSelectedCharacter, Robin) << "displayed, on the bird";
    EXPECT_EQ(General().currentCharacter, 0) << "a locked character is not worn";
    // The mark was taken after opening, so this is the press on the tile alone. Closing adds the
    // second selection event checked at the end, when character 0 returns to the bird.
    EXPECT_EQ(CountSince(mark, "Character Selected"), 1u);
    EXPECT_EQ(CountSince(mark, "Character Unlocked"), 0u);
    EXPECT_FALSE(Tile(Robin).hitbox->interactable());
    EXPECT_TRUE(Tile(0).hitbox->interactable()) << "the mark moved off the worn tile";
    EXPECT_TRUE(Shown("CharacterCoinPanel"));
    EXPECT_EQ(On<Engine::TextLabel>("CharacterPriceValue").text(),
              std::to_string(game.state().characterCollection.at(Robin)->valueToUnlock));
    EXPECT_FALSE(Shown("CharacterRewardPanel"));
    PressAndSettle("CharactersCloseButton");
    EXPECT_TRUE(Shown("MenuView"));
    EXPECT_FALSE(Shown("CharactersView"));
    EXPECT_EQ(game.state().currentOnUiSelectedCharacter, 0);
    EXPECT_EQ(CountSince(mark, "Character Selected"), 2u) << "the bird put back in the worn character";
}

// Coins when the tile is selected and coins when Buy is pressed are kept apart, because the two
// moments may call for opposite answers.
struct PurchaseCase {
    const char* name;
    int coinsAtSelection;
    int coinsAtPress;
    bool bought;
};

class CharacterPurchase : public CharactersScreen, public ::testing::WithParamInterface<PurchaseCase> {};

// The price is 150; the press decides with the coins it finds, whatever the panel opened with.
TEST_P(CharacterPurchase, ThePressBuysOnlyWithTheCoinsThereAtThePress) {
    const PurchaseCase& c = GetParam();
    std::vector<TestSupport::SoundRecorder::Call> calls;
    TestSupport::SoundRecorder::Install(calls);
    General().currentCoins = c.coinsAtSelection;
    Open();
    PressAndSettle("CharacterTile 1");
    ASSERT_TRUE(Shown("CharacterCoinPanel"));
    EXPECT_EQ(On<Engine::TextLabel>("CharacterPriceValue").text(), "150");
    // Changed while the panel is open, with nothing told to the panel. The recorded sounds are
    // cleared next, so that the list compared later holds those of the Buy press and not those of
    // opening the screen.
    General().currentCoins = c.coinsAtPress;
    calls.clear();
    const std::size_t mark = Mark();
    PressAndSettle("BuyCharacterButton");
    const std::vector<std::string> sounds = TestSupport::SoundRecorder::Texts(calls, "play");
    if (c.bought) {
        EXPECT_TRUE(Owned(BlueJay));
        EXPECT_EQ(General().currentCharacter, BlueJay);
        // Exactly leaves 150 - 150 = 0 coins and WonSinceItOpened leaves 200 - 150 = 50.
        EXPECT_EQ(General().currentCoins, c.coinsAtPress - 150);
        EXPECT_EQ(CountSince(mark, "Character Unlocked"), 1u);
        EXPECT_EQ(sounds, (std::vector<std::string>{"play Game Victory Jingle", "play UI Button"}));
        EXPECT_FALSE(Shown("CharacterCoinPanel"));
        EXPECT_FALSE(Tile(BlueJay).locked()) << "the tiles are filled again";
    } else {
        EXPECT_FALSE(Owned(BlueJay));
        EXPECT_EQ(General().currentCharacter, 0);
        EXPECT_EQ(General().currentCoins, c.coinsAtPress) << "coins never go negative";
        EXPECT_EQ(CountSince(mark, "Character Unlocked"), 0u);
        // A refused press replaces the usual button sound rather than adding to it, hence a list
        // of one.
        EXPECT_EQ(sounds, (std::vector<std::string>{"play UI Purchase Failed"}));
        EXPECT_TRUE(Shown("CharacterCoinPanel"));
    }
}

// The last two cases separate the moments. With 500 coins at selection and 100 at the press, a
// decision taken on opening would buy; with 100 and then 200 it would refuse. The first two stand
// on either side of the price, 149 and 150.
INSTANTIATE_TEST_SUITE_P(Coins, CharacterPurchase,
                         ::testing::Values(PurchaseCase{"OneShort", 149, 149, false},
                                           PurchaseCase{"Exactly", 150, 150, true},
                                           PurchaseCase{"SpentSinceItOpened", 500, 100, false},
                                           PurchaseCase{"WonSinceItOpened", 100, 200, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The 40 coins are too few for any purchase seen in these tests and must still be 40 afterwards,
// so the grant is shown to depend on the press and not on the balance.
TEST_F(CharactersScreen, TheRewardPanelGrantsItsCharacterOnThePressWithNoCoinChange) {
    General().currentCoins = 40;
    Open();
    PressAndSettle("CharacterTile 5");
    EXPECT_TRUE(Shown("CharacterRewardPanel"));
    EXPECT_FALSE(Shown("CharacterCoinPanel"));
    const std::size_t mark = Mark();
    PressAndSettle("CharacterRewardButton");
    EXPECT_TRUE(Owned(Flamingo));
    EXPECT_EQ(General().currentCharacter, Flamingo);
    EXPECT_EQ(General().currentCoins, 40);
    EXPECT_EQ(CountSince(mark, "Character Unlocked"), 1u);
    EXPECT_FALSE(Shown("CharacterRewardPanel"));
    PressAndSettle("CharactersCloseButton");
    EXPECT_EQ(game.state().currentOnUiSelectedCharacter, Flamingo) << "closing keeps the bought one on";
}

TEST_F(CharactersScreen, ACompletedChallengeUnlocksItsCharacterAndRaisesBothDotsUntilPressed) {
    // Taken from the catalogue entry of character 6, so the test follows whichever challenge that
    // character is given.
    const ChallengeScriptable& challenge =
        *game.state().characterCollection[static_cast<std::size_t>(GoldFinch)]->challengeToFace;
    // As the challenge checker does: the challenge is named only while its event is delivered.
    game.state().latestChallengeCompleted = challenge.challengeType;
    SendGameEvent(GameEvent::ChallengeCompleted);
    game.state().latestChallengeCompleted = ChallengeType::None;
    game.Step(2);
    EXPECT_TRUE(Owned(GoldFinch));
    EXPECT_TRUE(Tile(GoldFinch).notificationShown());
    auto& button = On<CharactersButtonManager>("CharactersButton");
    EXPECT_TRUE(button.dotShown());
    // Sent by hand to repeat what opening the menu announces, without leaving the menu. The
    // handler may raise the dot but must not clear one that is already up.
    SendGameEvent(GameEvent::MenuViewOpened);
    EXPECT_TRUE(button.dotShown()) << "a raised dot stays when the menu opens again";
    Open();
    EXPECT_FALSE(button.dotShown());
    EXPECT_TRUE(Tile(GoldFinch).notificationShown()) << "the tile's dot waits for the tile";
    EXPECT_FALSE(Tile(GoldFinch).locked());
    // Character 6 is the first tile of the second page and cannot be pressed until the page is
    // turned.
    PressAndSettle("NextPageButton");
    PressAndSettle("CharacterTile 6");
    EXPECT_FALSE(Tile(GoldFinch).notificationShown());
    // The same press that clears the dot also selects the character, and since the challenge has
    // already granted it, selecting it is enough to wear it.
    EXPECT_EQ(General().currentCharacter, GoldFinch) << "owned now, so worn";
}

TEST_F(CharactersScreen, OpensOnThePageOfTheDisplayedCharacterAndTheArrowsTurnThePages) {
    Open();
    auto& pages = On<Engine::PageScrollView>("CharacterPages");
    EXPECT_EQ(pages.currentPage(), 0);
    // Press is used directly here because a refusal is the expected result; PressAndSettle would
    // report it as a failure.
    EXPECT_FALSE(game.Press("CharacterTile 7")) << "a tile of another page is out of reach";
    EXPECT_FALSE(game.Press("PreviousPageButton")) << "no page before the first";
    PressAndSettle("NextPageButton");
    PressAndSettle("NextPageButton");
    EXPECT_EQ(pages.currentPage(), 2);
    EXPECT_FALSE(game.Press("NextPageButton")) << "no page after the last";
    PressAndSettle("CharacterTile 12");
    PressAndSettle("CharactersCloseButton");
    // Displayed again when the view opens: character 12 is worn only if owned, so it is displayed
    // here by hand, as the offer or a purchase would leave it.
    game.state().currentOnUiSelectedCharacter = 9;
    PressAndSettle("CharactersButton");
    // With six tiles to a page, character 9 is on page 9 / 6 = 1, counting from 0. The view was
    // last left on page 2, so a page merely kept from before would not match.
    EXPECT_EQ(game.state().currentCharactersPageToShow, 1);
    EXPECT_EQ(pages.currentPage(), 1);
}

TEST_F(CharactersScreen, TheKeyboardMovesTheFocusOverTheTilesPressesAndGoesBack) {
    Open();
    PressAndSettle("CharacterTile 1");
    // Opening the screen and pressing a tile must leave the focus on some control, since the arrow
    // keys move from there.
    const std::string start = Focused();
    ASSERT_NE(start, "<none>");
    // Walk the focus onto the tile row from wherever it starts.
    for (int step = 0; step < 4 && Focused().rfind("CharacterTile", 0) != 0; ++step) {
        Engine::Input::PushAction(Engine::InputAction::NavigateUp);
        game.Step(2);
    }
    // A find from the end limited to position 0 is a test for a prefix. The climb above takes at
    // most four steps, so a focus that never reaches a tile ends here with its name instead of
    // looping forever.
    ASSERT_EQ(Focused().rfind("CharacterTile", 0), 0u) << Focused();
    // Six steps are more than a page of six tiles needs, whichever one the focus starts on. The
    // surplus presses must leave it on tile 0 and not carry it to another control.
    for (int step = 0; step < 6; ++step) {
        Engine::Input::PushAction(Engine::InputAction::NavigateLeft);
        game.Step(2);
    }
    EXPECT_EQ(Focused(), "CharacterTile 0");
    Engine::Input::PushAction(Engine::InputAction::NavigateRight);
    game.Step(2);
    // Tile 1 was selected at the start of the test, and its hitbox takes no presses, so one step
    // to the right goes from 0 straight to 2.
    EXPECT_EQ(Focused(), "CharacterTile 2") << "the selected tile cannot take the focus";
    Engine::Input::PushAction(Engine::InputAction::Submit);
    game.Step(2);
    EXPECT_EQ(game.state().currentOnUiSelectedCharacter, Robin);
    Engine::Input::PushAction(Engine::InputAction::Back);
    game.Step(40);
    EXPECT_TRUE(Shown("MenuView"));
    EXPECT_FALSE(Shown("CharactersView"));
    // Submit put the locked character 2 on the bird; leaving with Back must restore the worn one
    // just as the close button does.
    EXPECT_EQ(game.state().currentOnUiSelectedCharacter, 0);
}

TEST_F(CharactersScreen, TheOffersCharactersButtonOpensOnCharacterOneWithThePulsingHand) {
    // One coin short of character 1's price of 150. With this balance and level 3 saved, Play
    // brings up the offer in place of the level.
    General().currentCoins = 149;
    General().currentLevel = 3;
    PressAndSettle("PlayButton");
    ASSERT_TRUE(Shown("CharacterOfferView"));
    PressAndSettle("OfferCharactersButton");
    EXPECT_FALSE(Shown("CharacterOfferView"));
    EXPECT_TRUE(Shown("CharactersView"));
    EXPECT_EQ(game.state().currentOnUiSelectedCharacter, BlueJay);
    EXPECT_FALSE(Tile(BlueJay).hitbox->interactable()) << "the offered tile is marked";
    EXPECT_TRUE(Shown("CharacterCoinPanel"));
    auto& hand = On<TutorialCharactersHandManager>("CharactersHand");
    EXPECT_TRUE(hand.handShown());
    EXPECT_EQ(General().currentLevel, 3) << "the menu's level is still to be played";
    // The press on Play was answered by the offer, so no level may have been loaded by this point
    // and the saved level is still 3.
    EXPECT_EQ(game.events().Count("Level Load"), 0u);
    PressAndSettle("CharactersCloseButton");
    EXPECT_FALSE(hand.handShown());
    // Closing has to clear this flag. Otherwise the next opening from the menu would be taken for
    // one from the offer and show the hand again.
    EXPECT_FALSE(game.state().onCharactersFromTutorial);
    PressAndSettle("CharactersButton");
    EXPECT_FALSE(hand.handShown()) << "opened from the menu: no hand";
}

TEST_F(CharactersScreen, DecliningTheOfferOnTheMenuPlaysTheSavedLevelWithoutSkippingIt) {
    General().currentCoins = 149;
    // Level 7 is the last of its world, counting from 0. Treating the decline as a step to the
    // next level would change the level or the world, so an unchanged 7 in world 0 shows that the
    // saved level itself is played.
    General().currentLevel = 7;
    PressAndSettle("PlayButton");
    ASSERT_TRUE(Shown("CharacterOfferView"));
    PressAndSettle("OfferNextLevelButton");
    EXPECT_EQ(game.events().Count("Level Load"), 1u);
    EXPECT_EQ(General().currentLevel, 7);
    EXPECT_EQ(General().currentWorld, 0);
    EXPECT_FALSE(Shown("CharacterOfferView"));
}

// The position after the press is listed even when nothing loads, since it must then stay as it
// was.
struct DeclineCase {
    const char* name;
    int level;
    bool nextWorldBought;
    bool loads;
    int worldAfter;
    int levelAfter;
};

class DecliningTheOfferAfterALevel : public CharactersScreen,
                                     public ::testing::WithParamInterface<DeclineCase> {};

// After a completed level (no menu on screen) the next-level button goes on from world 2.
TEST_P(DecliningTheOfferAfterALevel, GoesOnToTheNextLevelOrToTheLevelsView) {
    const DeclineCase& c = GetParam();
    PressAndSettle("PlayButton");
    // Written after Play has been pressed, so that these values describe the level just finished
    // and are not the ones the menu started from.
    General().currentWorld = 2;
    General().currentLevel = c.level;
    (*SensibleDataBaseClass::instanceData()->WorldCollection())[3]->SetBought(c.nextWorldBought);
    // Reset so that the 3 expected in the case without a load must have been written by the press.
    game.state().currentLevelsPageToShow = 0;
    const std::size_t mark = Mark();
    // Called on the component itself, so the offer does not have to be on screen for the button to
    // act.
    On<CharacterTriggerBuyDenyManager>("OfferNextLevelButton").OnPress();
    const std::vector<std::string> sent = SentSince(mark);
    // Reading the front of an empty vector is undefined, so the test stops here if nothing was
    // sent.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "Match Exit");
    EXPECT_EQ(CountSince(mark, "Level Load"), c.loads ? 1u : 0u);
    EXPECT_EQ(CountSince(mark, "Levels View Opened"), c.loads ? 0u : 1u);
    EXPECT_EQ(General().currentWorld, c.worldAfter);
    EXPECT_EQ(General().currentLevel, c.levelAfter);
    if (!c.loads) {
        // The levels view opens on world 3, the one that would have come next but is not bought,
        // rather than on world 2 where the player stays.
        EXPECT_EQ(game.state().currentLevelsPageToShow, 3);
    }
}

// From world 2, level 3 simply goes on to level 4. Level 7 is the last, so it leads to world 3,
// level 0 when that world is bought; when it is not, nothing loads and the position remains world
// 2, level 7.
INSTANTIATE_TEST_SUITE_P(World2, DecliningTheOfferAfterALevel,
                         ::testing::Values(DeclineCase{"MidWorld", 3, false, true, 2, 4},
                                           DeclineCase{"LastLevelNextWorldBought", 7, true, true, 3, 0},
                                           DeclineCase{"LastLevelNextWorldNotBought", 7, false, false, 2, 7}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The purchase as `--script` presses it, by name: the progress saved to Save.pso and read back by the
// next start shows the character owned and worn and the coins less its price.
TEST(CharactersScreenSave, APressedPurchaseIsInTheSaveTheNextStartReads) {
    Engine::LogCapture quiet;
    // Declared before both games so that the folder outlives them. The options carry its path, and
    // sharing them is what makes the second game read the first one's save.
    TestSupport::TemporaryFolder folder("characters");
    SessionOptions options = FromTheMenu();
    options.dataDir = folder.path();
    {
        GameHarness game{options};
        ASSERT_TRUE(game.BootToGameplay());
        game.Step(30);
        General().currentCoins = 400;
        for (const char* name : {"CharactersButton", "CharacterTile 1", "BuyCharacterButton"}) {
            ASSERT_TRUE(game.Press(name)) << name;
            game.Step(40);
        }
        // Saved explicitly while the first game is still alive. The closing brace then destroys
        // that game, so the second starts with nothing but the file to go by.
        FirebaseSensibleDataKeeper::Instance().SaveData();
    }
    GameHarness next{options};
    ASSERT_TRUE(next.BootToGameplay());
    EXPECT_TRUE(Owned(BlueJay));
    EXPECT_EQ(General().currentCharacter, BlueJay);
    // 400 coins less the price of 150.
    EXPECT_EQ(General().currentCoins, 250);
    EXPECT_EQ(next.state().currentOnUiSelectedCharacter, BlueJay) << "the bird wears it from the start";
}

}  // namespace
