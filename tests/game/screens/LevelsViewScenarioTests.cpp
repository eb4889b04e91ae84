/*
 * Plays the levels screen on a booted game: a test writes progress and world records directly,
 * presses elements by name, steps frames so that views and fades advance, then reads labels,
 * alphas, events, sounds and the progress. The fixture boots one game per test in its own
 * temporary folder, while the free-standing tests build their own harness for a language, a
 * restart from a save or the bot. Records and coins have to be set before the view opens, because
 * its page is filled at that moment, and frames have to pass before a result is read.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/BinaryFormatter.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/View.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"
#include "game/save/SensibleDataJson.hpp"
#include "game/screens/LevelSelectionElement.hpp"
#include "game/screens/LevelsButtonManager.hpp"
#include "game/screens/PlayLevelButtonManager.hpp"
#include "game/screens/ScreenNavigationManager.hpp"
#include "game/screens/TutorialLevelsHandManager.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"
#include "game/tools/InputScript.hpp"
#include "tests/game/save/SaveTestSupport.hpp"
#include "tests/support/SoundRecorder.hpp"

namespace {

using Calls = std::vector<TestSupport::SoundRecorder::Call>;

// Searches depth first: a child is compared before its own descendants, and its whole subtree
// before the next sibling. `under` itself is not compared. Searching below one object is what
// tells apart names that repeat, such as the price label on each world page; with no match the
// result is null.
Engine::GameObject* Below(Engine::GameObject& under, const std::string& name) {
    Engine::Transform& transform = under.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        Engine::GameObject& child = transform.GetChild(i).gameObject();
        if (child.name() == name) {
            return &child;
        }
        if (Engine::GameObject* found = Below(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The page has to exist, as the result of the look-up is dereferenced. The same name serves as the
// press target in ShowPage.
Engine::GameObject& Page(int world) {
    return *Engine::GameObject::Find("WorldPage " + std::to_string(world));
}

// Returns the label's raw text with its colour tags, so a red count reads
// "<color=red>19</color>/20" and the colour can be checked as text.
std::string TextOn(int world, const std::string& name) {
    return Below(Page(world), name)->GetComponent<Engine::UiLabel>()->label().text();
}

float GroupAlpha(int world, const std::string& name) {
    return Below(Page(world), name)->GetComponent<Engine::CanvasGroup>()->alpha();
}

// A view still running its opening counts as shown, so callers need not wait for it to end; a view
// in another state, such as one on its way out, does not.
bool Shown(const std::string& view) {
    const auto state = Engine::GameObject::Find(view)->GetComponent<Engine::View>()->state();
    return state == Engine::View::State::Showing || state == Engine::View::State::Visible;
}

// Two worlds' worth of level records: `coins` golden coins, three a level from world 0 on.
void SetGoldenCoins(SensibleData& progress, int coins) {
    int left = coins;
    for (const auto& world : *progress.WorldCollection()) {
        for (int& record : *world->LevelCollection()) {
            // With 19 coins the first six levels get 3, the seventh 1 and the rest 0. Every record
            // is overwritten, so nothing is left over from an earlier case.
            record = std::min(3, left);
            left -= record;
        }
    }
    // The total is a field apart from the records and has to be written with them. The two agree
    // as long as the levels can hold the amount at three each.
    progress.General()->totalLevelCoinsCollected = coins;
}

// The fixed seed keeps runs repeatable. The folder receives the save, so two harnesses started one
// after the other on the same folder act as a game that was closed and started again.
SessionOptions InFolder(const std::filesystem::path& folder) {
    SessionOptions options;
    options.seed = 7;
    options.dataDir = folder;
    return options;
}

// Member order carries lifetimes: the log capture is in place before the game boots, the folder
// exists before the harness takes its path, and both outlive the game because members are
// destroyed in reverse order.
class LevelsView : public ::testing::Test {
protected:
    Engine::LogCapture quiet;
    TestSupport::TemporaryFolder folder{"levels-view"};
    GameHarness game{InFolder(folder.path())};
    Calls sounds;

    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a game
        // that failed to boot.
        ASSERT_TRUE(game.BootToGameplay());
        game.Step(30);
        // Installed after the boot and its 30 frames, so the list starts without the sounds of the
        // start-up.
        TestSupport::SoundRecorder::Install(sounds);
    }

    SensibleDataGeneral& General() { return *game.progress().General(); }
    // The world record the running game uses: a price or golden-coin demand written through this
    // reference is what the view then shows and charges. Whether the world is bought is kept in
    // the progress instead, under the same index.
    WorldScriptable& World(int world) {
        return *game.state().worldCollection.at(static_cast<std::size_t>(world));
    }
    bool Bought(int world) {
        return game.progress().WorldCollection()->at(static_cast<std::size_t>(world))->Bought();
    }
    void SetBought(int world) {
        game.progress().WorldCollection()->at(static_cast<std::size_t>(world))->SetBought(true);
    }

    // Needs the menu's levels button to be pressable. An ASSERT returns from this helper alone, so
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Open() {
        ASSERT_TRUE(game.Press("LevelsButton"));
        game.Step(30);
        ASSERT_TRUE(Shown("LevelsView"));
    }
    // The view must already be open. World number and page index are the same, and the 90 frames
    // let the scroll reach the page before the index is compared.
    void ShowPage(int world) {
        ASSERT_TRUE(game.Press("WorldPage " + std::to_string(world)));
        game.Step(90);
        ASSERT_EQ(Pages().currentPage(), world);
    }
    Engine::PageScrollView& Pages() {
        return *Engine::GameObject::Find("WorldPages")->GetComponent<Engine::PageScrollView>();
    }
    std::vector<std::string> Played() const { return TestSupport::SoundRecorder::Texts(sounds, "play"); }
    bool PlayedSound(const std::string& group) const {
        // Played() builds a new vector on each call, so one copy is kept to give both iterators
        // the same container.
        const std::vector<std::string> played = Played();
        return std::find(played.begin(), played.end(), "play " + group) != played.end();
    }
};

// A world of 500 coins that asks for 20 golden coins: the count is red short of them and green once
// there; the purchase counts the golden coins and the coins at the press.
TEST_F(LevelsView, TheUnlockButtonBuysTheWorldOnlyWithTheGoldenCoinsAndTheCoinsItAsks) {
    // The rows sit on the borders: 19 golden coins are one short of 20, and 499 coins one short of
    // 500. The middle row alone meets both demands and keeps 1000 - 500 = 500 coins.
    const struct {
        int golden;
        int coins;
        const char* label;
        bool bought;
        int coinsAfter;
    } cases[] = {
        {19, 1000, "<color=red>19</color>/20", false, 1000},
        {20, 1000, "<color=green>20</color>/20", true, 500},
        {20, 499, "<color=green>20</color>/20", false, 499},
    };
    World(1).coinsToPay = 500;
    World(1).collectiblesToOwn = 20;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(ShowPage(1));
    for (const auto& tested : cases) {
        SCOPED_TRACE(tested.label + std::to_string(tested.coins));
        SetGoldenCoins(game.progress(), tested.golden);
        General().currentCoins = tested.coins;
        // The second case buys the world, so the flag is cleared for the third one to meet the
        // locked panel again.
        game.progress().WorldCollection()->at(1)->SetBought(false);
        sounds.clear();
        // Closed and opened again: the page is filled as the view starts showing.
        ASSERT_TRUE(game.Press("LevelsCloseButton"));
        game.Step(30);
        // Makes the view open straight on world 1, since ShowPage is not called again inside the
        // loop.
        game.state().currentLevelsPageToShow = 1;
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(TextOn(1, "WorldGoldenValue"), tested.label);
        EXPECT_EQ(TextOn(1, "WorldPriceValue"), "500");
        // The event log runs on through all cases, so the count before the press is subtracted
        // from the one after it.
        const std::size_t unlocked = game.events().Count("Level Unlocked");
        ASSERT_TRUE(game.Press("BuyWorldButton"));
        game.Step(2);
        EXPECT_EQ(Bought(1), tested.bought);
        EXPECT_EQ(General().currentCoins, tested.coinsAfter);
        EXPECT_EQ(game.events().Count("Level Unlocked") - unlocked, tested.bought ? 1u : 0u);
        // Together these two checks demand exactly one of the two sounds per press. They rely on
        // the list having been cleared at the start of the case.
        EXPECT_EQ(PlayedSound("UI Purchase Failed"), !tested.bought);
        EXPECT_EQ(PlayedSound("Game Victory Jingle"), tested.bought);
    }
}

TEST_F(LevelsView, AWorldAskingNoGoldenCoinsHidesTheirCountAndSellsForCoinsAlone) {
    // The test rests on the authored content; if world 1 came to ask for golden coins, it would
    // stop here and not fail later on the alpha.
    ASSERT_EQ(World(1).collectiblesToOwn, 0);
    // The 50 coins above the price must be what remains, which shows that the exact price was
    // taken.
    General().currentCoins = World(1).coinsToPay + 50;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(ShowPage(1));
    // The group is hidden through its alpha and stays in the page, so it can still be found by
    // name.
    EXPECT_EQ(GroupAlpha(1, "WorldGoldenGroup"), 0.0f);
    EXPECT_EQ(GroupAlpha(1, "WorldPriceGroup"), 1.0f);
    EXPECT_EQ(TextOn(1, "WorldPriceValue"), std::to_string(World(1).coinsToPay));
    ASSERT_TRUE(game.Press("BuyWorldButton"));
    game.Step(2);
    EXPECT_TRUE(Bought(1));
    EXPECT_EQ(General().currentCoins, 50);
}

// World 9 comes first on purpose: buying it must leave the flag false, so the change seen after
// world 10 can come from that purchase alone. The first two assertions make sure the pair really
// straddles the start of the expert worlds.
TEST_F(LevelsView, BuyingAnExpertWorldMarksTheExpertLevelsReached) {
    ASSERT_TRUE(World(10).IsExpert());
    ASSERT_FALSE(World(9).IsExpert());
    for (const int world : {9, 10}) {
        SCOPED_TRACE(world);
        General().currentCoins = World(world).coinsToPay;
        // Coins and golden coins are set to exactly what the world asks, the lowest amounts that
        // still buy it.
        SetGoldenCoins(game.progress(), World(world).collectiblesToOwn);
        game.state().currentLevelsPageToShow = world;
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_TRUE(game.Press("BuyWorldButton"));
        game.Step(2);
        EXPECT_TRUE(Bought(world));
        EXPECT_EQ(General().expertLevelsReached, world == 10);
        ASSERT_TRUE(game.Press("LevelsCloseButton"));
        game.Step(30);
    }
}

// Tile 1:0 is the ninth level; a record of 2 shows two taken coins and one still to take.
TEST_F(LevelsView, ATileShowsTheLevelsGlobalNumberAndItsCoinRecord) {
    (*game.progress().WorldCollection()->at(1)->LevelCollection())[0] = 2;
    (*game.progress().WorldCollection()->at(1)->LevelCollection())[1] = 0;
    // The two records above are changed before the view opens, since the tiles take their content
    // from them at that point.
    game.state().currentLevelsPageToShow = 1;
    ASSERT_NO_FATAL_FAILURE(Open());
    Engine::GameObject& tile = *Below(Page(1), "LevelTile 1:0");
    // World 0 has eight levels, so tile 1:0 is number 8 + 0 + 1 = 9 and tile 1:1 the next one.
    EXPECT_EQ(Below(tile, "LevelTileValue")->GetComponent<Engine::UiLabel>()->label().text(), "Level 9");
    EXPECT_EQ(Below(*Below(Page(1), "LevelTile 1:1"), "LevelTileValue")
                  ->GetComponent<Engine::UiLabel>()
                  ->label()
                  .text(),
              "Level 10");
    const auto& database = game.session().content().database();
    const Engine::UiSprite taken = Engine::UiSprite::Of(database.Get<Engine::Sprite>("icon/coin"));
    const Engine::UiSprite notTaken = Engine::UiSprite::Of(database.Get<Engine::Sprite>("icon/coin-empty"));
    for (int coin = 0; coin < 3; ++coin) {
        SCOPED_TRACE(coin);
        const Engine::UiSprite& shown =
            Below(tile, "LevelTileCoin " + std::to_string(coin))->GetComponent<Engine::UiImage>()->sprite;
        // With a record of 2, coins 0 and 1 show the full icon and coin 2 the empty one. The
        // pictures are told apart by the position of their uv rectangle.
        const Engine::UiSprite& wanted = coin < 2 ? taken : notTaken;
        EXPECT_EQ(shown.uv.x, wanted.uv.x);
        EXPECT_EQ(shown.uv.y, wanted.uv.y);
    }
    const Engine::UiSprite background = Engine::UiSprite::Of(*World(1).uiElementBackground);
    EXPECT_EQ(tile.GetComponent<Engine::UiImage>()->sprite.uv.y, background.uv.y)
        << "the world's tile picture";
}

TEST_F(LevelsView, PressingATileStartsThatStoryLevelEvenAfterEndless) {
    // Starts from Endless, so the Story type checked below can only have been set by pressing the
    // tile.
    General().currentGameType = GameType::Endless;
    // An unbought world keeps its locked panel over the tiles, and the press on 3:5 would not
    // reach one.
    SetBought(3);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(ShowPage(3));
    ASSERT_TRUE(game.Press("LevelTile 3:5"));
    game.Step(5);
    EXPECT_EQ(General().currentGameType, GameType::Story);
    EXPECT_EQ(General().currentWorld, 3);
    EXPECT_EQ(General().currentLevel, 5);
    EXPECT_EQ(game.state().currentLevel, World(3).levelCollection[5]);
    EXPECT_GE(game.events().Count("Level Load"), 1u);
    // The level is chosen within the first five frames; the view gets 30 more to close.
    game.Step(30);
    EXPECT_FALSE(Shown("LevelsView"));
}

// The locked panel covers its tiles, and goes on covering them while it fades; the page on display
// is the only one whose tiles take presses.
TEST_F(LevelsView, TheLockedPanelAndTheOtherPagesTakeThePressesMeantForTheTiles) {
    General().currentCoins = World(1).coinsToPay;
    ASSERT_NO_FATAL_FAILURE(Open());
    // FindPressable takes covering elements into account, so null here means that a press would
    // not reach the element, not that the element is missing.
    EXPECT_NE(Engine::UiInput::FindPressable("LevelTile 0:0"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowPage(1));
    EXPECT_EQ(Engine::UiInput::FindPressable("LevelTile 1:0"), nullptr) << "under the locked panel";
    ASSERT_TRUE(game.Press("BuyWorldButton"));
    // Five frames into the fade the world is already sold, yet both the tile and the buy button
    // have to stay out of reach, which prevents a second purchase. After 40 more frames the panel
    // is gone and the tile answers.
    game.Step(5);
    EXPECT_EQ(Engine::UiInput::FindPressable("LevelTile 1:0"), nullptr) << "the panel still fading";
    EXPECT_EQ(Engine::UiInput::FindPressable("BuyWorldButton"), nullptr) << "nor pressed again";
    game.Step(40);
    EXPECT_NE(Engine::UiInput::FindPressable("LevelTile 1:0"), nullptr);
    EXPECT_EQ(GroupAlpha(1, "LockedPanel"), 0.0f);
    const auto* blocker = Below(Page(0), "PageBlocker")->GetComponent<Engine::UiImage>();
    EXPECT_TRUE(blocker->raycastTarget) << "the page scrolled away is blocked";
    EXPECT_FALSE(Below(Page(1), "PageBlocker")->GetComponent<Engine::UiImage>()->raycastTarget);
}

// The three levels buttons of the end screens: the level end's Story one leaves the match and
// moves the saved level on (world 0 level 7 to world 1 level 0 when world 1 is bought); the Endless
// and game-over ones only leave the match.
TEST_F(LevelsView, TheEndScreensLevelsButtonsLeaveTheMatchAndTheStoryOneMovesTheLevelOn) {
    const struct {
        const char* under;
        int world;
        int level;
    } cases[] = {
        {"LevelEndStoryButtons", 1, 0}, {"LevelEndEndlessButtons", 0, 7}, {"GameoverStandardView", 0, 7}};
    SetBought(1);
    for (const auto& tested : cases) {
        SCOPED_TRACE(tested.under);
        // Reset for each case, because the Story button moves the saved position to world 1 level
        // 0.
        General().currentWorld = 0;
        General().currentLevel = 7;
        const std::size_t exits = game.events().Count("Match Exit");
        // Several screens own a button of this name, so it is looked up below its screen. Its
        // handler is called directly, as no match has been played to its end to bring that screen
        // up.
        Engine::GameObject& button = *Below(*Engine::GameObject::Find(tested.under), "LevelsButton");
        int worldAtOpen = -1;
        int levelAtOpen = -1;
        auto* levels = Engine::GameObject::Find("LevelsView")->GetComponent<Engine::View>();
        // The position is captured at the moment the view starts to show, not after the 30 frames.
        // That proves the level was moved on before the view opened and could read it.
        const auto connection = levels->showStarted.Connect([&] {
            worldAtOpen = General().currentWorld;
            levelAtOpen = General().currentLevel;
        });
        button.GetComponent<LevelsButtonManager>()->OnPress();
        game.Step(30);
        // The callback holds references to variables of this pass of the loop, so it must be
        // disconnected before they go out of scope.
        levels->showStarted.Disconnect(connection);
        EXPECT_EQ(game.events().Count("Match Exit") - exits, 1u);
        EXPECT_EQ(worldAtOpen, tested.world);
        EXPECT_EQ(levelAtOpen, tested.level);
        EXPECT_TRUE(Shown("LevelsView"));
        ASSERT_TRUE(game.Press("LevelsCloseButton"));
        game.Step(30);
    }
}

// Goes round twice, leaving once through the close button and once through the Back action, and
// expects the same end state: levels view hidden, menu shown.
TEST_F(LevelsView, OpeningHidesTheMenuAndTheCloseButtonOrBackReturnToIt) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(Shown("MenuView"));
    ASSERT_TRUE(game.Press("LevelsCloseButton"));
    game.Step(30);
    EXPECT_FALSE(Shown("LevelsView"));
    EXPECT_TRUE(Shown("MenuView"));
    ASSERT_NO_FATAL_FAILURE(Open());
    Engine::Input::PushAction(Engine::InputAction::Back);
    game.Step(30);
    EXPECT_FALSE(Shown("LevelsView"));
    EXPECT_TRUE(Shown("MenuView"));
}

// The keyboard: the focus starts on the first tile; Right with nothing further right goes to the
// next world, Left back.
TEST_F(LevelsView, TheArrowsPageTheWorldsPastTheLastTileOfARow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto& navigation =
        *Engine::GameObject::Find("Screen Navigation")->GetComponent<ScreenNavigationManager>();
    ASSERT_NE(navigation.focused(), nullptr);
    EXPECT_EQ(navigation.focused()->gameObject().name(), "LevelTile 0:0");
    // The first Right moves the focus to the neighbouring tile and the page stays 0. The second
    // finds no tile further right and turns to page 1, and Left returns to page 0.
    for (const auto& [action, page] :
         {std::pair{Engine::InputAction::NavigateRight, 0}, std::pair{Engine::InputAction::NavigateRight, 1},
          std::pair{Engine::InputAction::NavigateLeft, 0}}) {
        Engine::Input::PushAction(action);
        game.Step(90);
        EXPECT_EQ(Pages().currentPage(), page);
    }
}

// The desktop form of the rewarded video: offered past both thresholds (70 % of the golden coins
// and of the coins asked), and its press grants the world without charging.
TEST_F(LevelsView, TheVideoUnlockIsOfferedPastBothThresholdsAndGrantsTheWorld) {
    // With 20 golden coins and 500 coins asked, the thresholds are 14 and 350. 15 and 400 pass
    // both, 300 misses the second and 12 the first. Each row stays below the full price, so an
    // ordinary purchase cannot explain a bought world.
    const struct {
        int golden;
        int coins;
        bool offered;
    } cases[] = {{15, 400, true}, {15, 300, false}, {12, 400, false}};
    World(1).coinsToPay = 500;
    World(1).collectiblesToOwn = 20;
    for (const auto& tested : cases) {
        SCOPED_TRACE(std::to_string(tested.golden) + " " + std::to_string(tested.coins));
        SetGoldenCoins(game.progress(), tested.golden);
        General().currentCoins = tested.coins;
        game.progress().WorldCollection()->at(1)->SetBought(false);
        game.state().currentLevelsPageToShow = 1;
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(GroupAlpha(1, "WorldVideoGroup"), tested.offered ? 1.0f : 0.0f);
        // Press reports whether the button could be pressed, so its result doubles as the check
        // that the offer is open or closed.
        EXPECT_EQ(game.Press("WorldVideoButton"), tested.offered);
        game.Step(2);
        EXPECT_EQ(Bought(1), tested.offered);
        EXPECT_EQ(General().currentCoins, tested.coins);
        ASSERT_TRUE(game.Press("LevelsCloseButton"));
        game.Step(30);
    }
}

TEST_F(LevelsView, ATileOfAMissingWorldSaysSoAndIsLeftAsItWas) {
    auto& tile = *Below(Page(0), "LevelTile 0:0")->GetComponent<LevelSelectionElement>();
    // Both calls must be refused before they change the tile. The first has no world at all; the
    // second names an existing world but passes null as its last argument and gets the same
    // message. The tile belongs to world 0, so a groupIndex of 5 or 6 would show a half-done
    // change.
    tile.Initialize(5, 0, nullptr, nullptr);
    tile.Initialize(6, 3, &World(6), nullptr);
    EXPECT_TRUE(
        quiet.Contains(Engine::LogLevel::Error, "The World 5 does not exist or has not 8 levels\n \n"));
    EXPECT_TRUE(
        quiet.Contains(Engine::LogLevel::Error, "The World 6 does not exist or has not 8 levels\n \n"));
    EXPECT_EQ(tile.groupIndex, 0);
}

// The tutorial hand: sent to the levels view by the next-level button with enough coins for the
// third world, the hand pulses while its page shows, stops on another page, and buying the world
// stops it and clears the flag.
TEST_F(LevelsView, TheHandPulsesOnTheThirdWorldWhenSentThereAndStopsOnAnotherPageOrThePurchase) {
    // World 1 is bought and the player stands on its last level, so the next level lies in world
    // 2, which is still locked. The next-level button therefore leads to the levels view, and the
    // coins are exactly its price.
    SetBought(1);
    General().currentWorld = 1;
    General().currentLevel = 7;
    General().currentCoins = World(2).coinsToPay;
    auto& hand = *Engine::GameObject::Find("LevelsHand")->GetComponent<TutorialLevelsHandManager>();
    auto& next = *Below(*Engine::GameObject::Find("LevelEndStoryButtons"), "NextLevelButton")
                      ->GetComponent<PlayLevelButtonManager>();
    next.OnPress();
    game.Step(40);
    ASSERT_TRUE(Shown("LevelsView"));
    ASSERT_TRUE(game.state().onLevelsFromPlayNextLevel);
    EXPECT_EQ(Pages().currentPage(), 2);
    EXPECT_TRUE(hand.shown());
    EXPECT_EQ(hand.image.get()->color.a, 1.0f);
    ASSERT_NO_FATAL_FAILURE(ShowPage(1));
    EXPECT_FALSE(hand.shown());
    EXPECT_EQ(hand.image.get()->color.a, 0.0f);
    EXPECT_TRUE(game.state().onLevelsFromPlayNextLevel) << "a page change leaves the flag";
    // As the flag outlived the page change, coming back to world 2 has to bring the hand out
    // again.
    ASSERT_NO_FATAL_FAILURE(ShowPage(2));
    EXPECT_TRUE(hand.shown());
    ASSERT_TRUE(game.Press("BuyWorldButton"));
    game.Step(2);
    EXPECT_TRUE(Bought(2));
    EXPECT_FALSE(hand.shown());
    EXPECT_FALSE(game.state().onLevelsFromPlayNextLevel);
    // Pulsing changes the hand's scale, so stopping has to put the default back and not leave the
    // size of the last frame.
    EXPECT_EQ(hand.transform().localScale().x, hand.defaultScale().x);
}

// Rules out the two conditions one at a time. First the player is sent by the button but has one
// coin too few; then the coins suffice but the view is opened from the menu, with the flag already
// cleared by closing it.
TEST_F(LevelsView, TheHandStaysHiddenWithoutTheCoinsOrFromTheMenu) {
    SetBought(1);
    General().currentWorld = 1;
    General().currentLevel = 7;
    General().currentCoins = World(2).coinsToPay - 1;
    auto& hand = *Engine::GameObject::Find("LevelsHand")->GetComponent<TutorialLevelsHandManager>();
    Below(*Engine::GameObject::Find("LevelEndStoryButtons"), "NextLevelButton")
        ->GetComponent<PlayLevelButtonManager>()
        ->OnPress();
    game.Step(40);
    ASSERT_EQ(Pages().currentPage(), 2);
    EXPECT_FALSE(hand.shown()) << "one coin short";
    ASSERT_TRUE(game.Press("LevelsCloseButton"));
    game.Step(30);
    EXPECT_FALSE(game.state().onLevelsFromPlayNextLevel) << "the view hid";
    General().currentCoins = World(2).coinsToPay;
    // Opens on the third world again, so the page on display cannot be the reason why the hand
    // stays hidden.
    game.state().currentLevelsPageToShow = 2;
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(hand.shown()) << "not sent by the next-level button";
}

// Walks all descendants of `under`, visible or not, and compares the size each label wants in
// `font` with its rectangle. Half a unit of tolerance absorbs rounding.
void ExpectLabelsFit(Engine::GameObject& under, const Engine::FontAtlas& font) {
    Engine::Transform& transform = under.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        Engine::GameObject& child = transform.GetChild(i).gameObject();
        if (auto* label = child.GetComponent<Engine::UiLabel>()) {
            const Engine::Rect& rect = Engine::RectTransform::Of(child).worldRect();
            const Engine::Vector2 size = label->PreferredSize(font);
            EXPECT_LE(size.x, rect.width + 0.5f)
                << child.name() << " '" << label->label().text() << "' is cut";
            EXPECT_LE(size.y, rect.height + 0.5f)
                << child.name() << " '" << label->label().text() << "' is cut";
        }
        ExpectLabelsFit(child, font);
    }
}

// The locked panel fully shown (price, golden coins and the video unlock, an expert world's) in each
// language: every text fits its place.
TEST(LevelsViewLayout, TheLockedPanelsTextsFitInEveryLanguage) {
    // The language is a start-up option, so each one gets its own game and folder.
    for (const Engine::SystemLanguage language :
         {Engine::SystemLanguage::English, Engine::SystemLanguage::French}) {
        SCOPED_TRACE(Engine::ToString(language));
        Engine::LogCapture quiet;
        TestSupport::TemporaryFolder folder("levels-layout");
        SessionOptions options = InFolder(folder.path());
        options.language = language;
        GameHarness game(options);
        ASSERT_TRUE(game.BootToGameplay());
        game.Step(30);
        // Past the video unlock's share of the golden coins asked, and still short of them.
        const int asked = game.state().worldCollection.at(11)->collectiblesToOwn;
        // Whole-number arithmetic: with 30 asked this gives 27, above the 21 that make 70 % and
        // below the full 30.
        SetGoldenCoins(game.progress(), asked * 9 / 10);
        game.progress().General()->currentCoins = 9999;
        game.state().currentLevelsPageToShow = 11;
        ASSERT_TRUE(game.Press("LevelsButton"));
        game.Step(30);
        // Guards the setup: with either group hidden, the texts measured below would not be those
        // of a full panel.
        ASSERT_EQ(GroupAlpha(11, "WorldVideoGroup"), 1.0f);
        ASSERT_EQ(GroupAlpha(11, "WorldGoldenGroup"), 1.0f);
        // Brings the layout up to date, so the rectangles read below belong to the texts now
        // shown.
        Engine::UiSystem::Current().Refresh();
        const Engine::FontAtlas font(game.session().contentFolder() /
                                     game.session().content().screenFont().file);
        ExpectLabelsFit(Page(11), font);
    }
}

// A saved progress for the next start, written as the game writes it.
void SaveForNextStart(GameHarness& game) {
    FirebaseSensibleDataKeeper::Instance().SaveData();
    ASSERT_TRUE(std::filesystem::exists(game.dataDir() / "Save.pso"));
}

// Reads the file back from disk, first the binary wrapping and then the JSON inside it, so the
// checks see what was stored and not the live progress.
std::shared_ptr<SensibleData> SavedIn(const std::filesystem::path& folder) {
    return SensibleDataJson::Read(
        Engine::BinaryFormatter::DeserializeString(SaveTest::ReadBytes(folder / "Save.pso")));
}

// The first game runs in a scope of its own, so it is gone before the second one starts on the
// same folder and loads the save.
TEST(LevelsViewStart, WithThreeWorldsBoughtTheHandIsGoneAndOlderSavesGetTheirDerivedProgress) {
    Engine::LogCapture quiet;
    TestSupport::TemporaryFolder folder("levels-start");
    {
        GameHarness first(InFolder(folder.path()));
        ASSERT_TRUE(first.BootToGameplay());
        SensibleData& progress = first.progress();
        for (const std::size_t world : {1u, 11u}) {
            progress.WorldCollection()->at(world)->SetBought(true);
        }
        (*progress.WorldCollection()->at(2)->LevelCollection())[4] = 3;
        (*progress.WorldCollection()->at(0)->LevelCollection())[0] = 2;
        // Both derived values are put back to their defaults, like a save that lacks them. The
        // next start has to rebuild them from the records: expert levels from world 11, and 3 + 2
        // = 5 coins.
        progress.General()->expertLevelsReached = false;
        progress.General()->totalLevelCoinsCollected = 0;
        ASSERT_NO_FATAL_FAILURE(SaveForNextStart(first));
    }
    GameHarness game(InFolder(folder.path()));
    ASSERT_TRUE(game.BootToGameplay());
    game.Step(2);
    EXPECT_TRUE(game.progress().General()->expertLevelsReached) << "world record 11 is bought";
    EXPECT_EQ(game.progress().General()->totalLevelCoinsCollected, 5);
    EXPECT_EQ(Engine::GameObject::Find("LevelsHand"), nullptr) << "worlds 0, 1 and 11 are bought";
}

// The scripted run of the command line: open the levels view from the menu, go to world 1's page
// and buy it; the save written afterwards holds it bought and the coins less its price.
TEST(LevelsViewScript, AScriptBuysWorldOneFromASaveHoldingEnoughCoins) {
    Engine::LogCapture quiet;
    TestSupport::TemporaryFolder folder("levels-script");
    int price = 0;
    {
        GameHarness first(InFolder(folder.path()));
        ASSERT_TRUE(first.BootToGameplay());
        first.progress().General()->currentCoins = 1000;
        price = first.state().worldCollection.at(1)->coinsToPay;
        ASSERT_NO_FATAL_FAILURE(SaveForNextStart(first));
    }
    GameHarness game(InFolder(folder.path()));
    // The gaps between the presses leave time for the view to open and the page to scroll; a press
    // that came too early would find no element.
    InputScript script =
        InputScript::Parse("60 press LevelsButton\n120 press WorldPage 1\n240 press BuyWorldButton\n");
    for (int frame = 0; frame < 300; ++frame) {
        // The script is given the number of the frame about to run, so its input is in place when
        // Step processes that frame.
        script.Apply(game.frame() + 1);
        game.Step();
    }
    // A scripted press that finds no target only logs this warning, so its absence shows that all
    // three presses landed.
    EXPECT_FALSE(
        quiet.ContainsPart(Engine::LogLevel::Warning, "there is no visible, interactable UI element"));
    ASSERT_NO_FATAL_FAILURE(SaveForNextStart(game));
    const std::shared_ptr<SensibleData> saved = SavedIn(folder.path());
    EXPECT_TRUE(saved->WorldCollection()->at(1)->Bought());
    EXPECT_FALSE(saved->WorldCollection()->at(2)->Bought());
    EXPECT_EQ(saved->General()->currentCoins, 1000 - price);
}

// The bot sent to the levels view because world 1 is not bought: it buys the world when it can pay
// for it and plays its first level; when it cannot, it replays world 0 from its first level.
TEST(LevelsViewBot, TheBotBuysTheNextWorldWhenItCanAndOtherwiseReplaysItsWorld) {
    // Zero over the price buys the world and leaves no coins; one below it buys nothing and keeps
    // them all.
    const struct {
        int coinsOverPrice;
        bool buys;
        int world;
    } cases[] = {{0, true, 1}, {-1, false, 0}};
    for (const auto& tested : cases) {
        SCOPED_TRACE(tested.coinsOverPrice);
        Engine::LogCapture quiet;
        TestSupport::TemporaryFolder folder("levels-bot");
        GameHarness game(InFolder(folder.path()));
        ASSERT_TRUE(game.BootToGameplay());
        game.Step(30);
        SensibleDataGeneral& general = *game.progress().General();
        const int price = game.state().worldCollection.at(1)->coinsToPay;
        ASSERT_GT(price, 0);
        general.currentCoins = price + tested.coinsOverPrice;
        general.currentWorld = 0;
        // Level 7 is the last of world 0, so the next level would be in the locked world 1 and the
        // button opens the levels view.
        general.currentLevel = 7;
        Below(*Engine::GameObject::Find("LevelEndStoryButtons"), "NextLevelButton")
            ->GetComponent<PlayLevelButtonManager>()
            ->OnPress();
        AutoplayBot bot(game.session().content());
        bot.pressesMenus = true;
        // Stops at the first level load, before play can change the position checked below. The
        // limit of 600 frames turns a stuck bot into a failed check and not an endless loop.
        for (int frame = 0; frame < 600 && game.events().Count("Level Load") == 0; ++frame) {
            bot.BeforeFrame();
            game.Step();
        }
        EXPECT_EQ(game.events().Count("Level Load"), 1u);
        EXPECT_EQ(game.progress().WorldCollection()->at(1)->Bought(), tested.buys);
        EXPECT_EQ(general.currentCoins, tested.buys ? 0 : price + tested.coinsOverPrice);
        EXPECT_EQ(general.currentWorld, tested.world);
        // Level 0 is right in both cases: the first level of the new world, or the first of world
        // 0 played again.
        EXPECT_EQ(general.currentLevel, 0);
    }
}

}  // namespace
