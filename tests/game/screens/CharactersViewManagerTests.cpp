/*
 * Builds a characters view by hand and checks how ten characters spread over its tiles, which page
 * takes presses and what a page too many does. FourTilesAPage puts the player's progress and the
 * match state in place, builds canvas, scroll, pages and tiles, and steps the runtime once. A test
 * then writes the selected character into `state`, calls the manager and reads the outcome from
 * the tiles, the scroll and the log. The selection has to be set before that call.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/CharacterSelectionElement.hpp"
#include "game/screens/CharacterSelectionManager.hpp"
#include "game/screens/CharactersViewManager.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"
#include "tests/support/DefaultProgress.hpp"
#include "tests/support/LiveGameState.hpp"

namespace {

constexpr int Characters = 10;
// Used both as the manager's group size and as the number of tiles built on a page, so the two
// agree. Ten characters then need three pages, 4 + 4 + 2, with two tiles to spare.
constexpr int PerPage = 4;

// A characters view made by hand: `pages` pages of four tiles over a catalogue of ten characters,
// the first owned.
struct FourTilesAPage {
    // `state` keeps plain pointers into this array. Members are destroyed in reverse order, so the
    // runtime goes first and the data its components were given outlives it.
    CharacterScriptable characters[Characters];
    SensibleDataOnClientSettings state;
    Engine::LogCapture log;
    Engine::Runtime runtime;
    CharactersViewManager* manager = nullptr;
    Engine::PageScrollView* scroll = nullptr;

    explicit FourTilesAPage(int pages) {
        for (CharacterScriptable& character : characters) {
            state.characterCollection.push_back(&character);
        }
        const auto defaults = TestSupport::DefaultProgress();
        auto progress = TestSupport::CopyOfProgress(*defaults);
        // One flag per character, at the character's catalogue index. With only index 0 set, the
        // tests expect character 0 unlocked and the other nine locked.
        auto owned = std::make_shared<CharacterFlagList>(static_cast<std::size_t>(Characters), false);
        (*owned)[0] = true;
        progress->SetCharacterCollection(owned);
        // Progress and match state are both in place before any component is added or stepped.
        TestSupport::SetLiveProgress(progress);
        TestSupport::PublishMatchState(state);

        Engine::RectTransform& canvas = UiTestSupport::MakeCanvas();
        Engine::RectTransform& viewport =
            UiTestSupport::MakeElement("Pages", canvas, {0.5f, 0.5f}, {0, 0}, {800, 200});
        Engine::RectTransform& content =
            UiTestSupport::MakeElement("Content", viewport, {0, 0}, {0, 0}, {800, 200}, {0, 0});
        scroll = &viewport.gameObject().AddComponent<Engine::PageScrollView>();
        scroll->content = &content;
        manager = &canvas.gameObject().AddComponent<CharactersViewManager>();
        manager->perGroupQuantity = PerPage;
        manager->pageScrollView = scroll;
        // Pages lie side by side, one viewport width apart: page 0 at x = 0, page 1 at 800, page 2
        // at 1600.
        for (int page = 0; page < pages; ++page) {
            Engine::RectTransform& pageRect =
                UiTestSupport::MakeElement("Page " + std::to_string(page), content, {0, 0},
                                           {800.0f * static_cast<float>(page), 0}, {800, 200}, {0, 0});
            auto& group = pageRect.gameObject().AddComponent<CharacterSelectionManager>();
            group.groupIndex = page;
            // Tiles stand at x = 100, 300, 500 and 700. At 180 wide they leave gaps of 20 and
            // together fit the page's 800.
            for (int place = 0; place < PerPage; ++place) {
                Engine::RectTransform& tileRect =
                    UiTestSupport::MakeElement("Tile", pageRect, {0, 0.5f},
                                               {100.0f + 200.0f * static_cast<float>(place), 0}, {180, 180});
                auto& tile = tileRect.gameObject().AddComponent<CharacterSelectionElement>();
                tile.ownCanvasGroup = &tileRect.gameObject().AddComponent<Engine::CanvasGroup>();
                tile.backgroundImage = &UiTestSupport::AddImage(tileRect);
                tile.hitbox = &tileRect.gameObject().AddComponent<Engine::Button>();
                tile.lockImage = &UiTestSupport::AddImage(
                    UiTestSupport::MakeElement("Lock", tileRect, {1, 0}, {0, 0}, {40, 40}));
                // The order of insertion is the tile's place: Tile() indexes by it, and the
                // characters are expected to fill the tiles in this order.
                group.characterSelectionElementCollection.push_back(&tile);
            }
            Engine::RectTransform& blocker =
                UiTestSupport::MakeElement("Blocker", pageRect, {0.5f, 0.5f}, {0, 0}, {800, 200});
            // Fully transparent, yet as large as the page and added after its tiles, so it can
            // cover them without being seen.
            group.interactionBlockerImage = &UiTestSupport::AddImage(blocker, Engine::Color{0, 0, 0, 0});
            manager->characterSelectionGroupCollection.push_back(&group);
        }
        runtime.Step();
    }

    // Does no range check: `page` must be below the count given to the constructor and `place`
    // below PerPage.
    CharacterSelectionElement& Tile(int page, int place) const {
        return *manager->characterSelectionGroupCollection[static_cast<std::size_t>(page)]
                    ->characterSelectionElementCollection[static_cast<std::size_t>(place)];
    }
};

TEST(CharactersViewManager, TenCharactersOnFourTilesAPageFillFourFourAndTwo) {
    FourTilesAPage view(3);
    // Character 9 belongs on page 9 / 4 = 2 at place 9 % 4 = 1, which is why page 2 and Tile(2, 1)
    // are checked below.
    view.state.currentOnUiSelectedCharacter = 9;
    view.manager->AnswerToCharactersViewOpened();
    // -1 stands for a tile with no character. Such a tile only has to be invisible; its other
    // fields are not looked at.
    const int expected[3][PerPage] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, -1, -1}};
    for (int page = 0; page < 3; ++page) {
        for (int place = 0; place < PerPage; ++place) {
            SCOPED_TRACE(std::to_string(page) + ":" + std::to_string(place));
            const CharacterSelectionElement& tile = view.Tile(page, place);
            const int character = expected[page][place];
            EXPECT_EQ(tile.ownCanvasGroup->alpha(), character < 0 ? 0.0f : 1.0f);
            if (character >= 0) {
                EXPECT_EQ(tile.characterIndexOnServer, character);
                EXPECT_EQ(tile.characterScriptable, &view.characters[character]);
                EXPECT_EQ(tile.locked(), character != 0);
            }
        }
    }
    EXPECT_EQ(view.state.currentCharactersPageToShow, 2);
    EXPECT_EQ(view.scroll->currentPage(), 2);
    EXPECT_FALSE(view.Tile(2, 1).hitbox->interactable()) << "character 9 is marked";
    EXPECT_EQ(view.manager->currentSelectedCharacter, 9);
    EXPECT_EQ(view.log.Count(Engine::LogLevel::Error), 0u);
}

TEST(CharactersViewManager, OnlyThePageOnDisplayTakesPresses) {
    FourTilesAPage view(3);
    view.manager->AnswerToCharactersViewOpened();
    // No frame is stepped after this call, so the blockers must already be right when it returns.
    view.scroll->GoToScreen(1);
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(view.manager->characterSelectionGroupCollection[static_cast<std::size_t>(page)]->blocked(),
                  page != 1)
            << page;
    }
}

TEST(CharactersViewManager, APageThePastTheCatalogueIsLoggedAndLeavesTheMarkAsItWas) {
    // The fourth page would start at character 3 x 4 = 12, past the last index 9. The two spare
    // tiles of page 2 are no error, as the three-page test shows; a page with no character at all
    // is.
    FourTilesAPage view(4);
    // Character 5 sits on page 1, which is filled before the failure, and still gets no mark:
    // marking must wait until the whole rebuild has succeeded.
    view.state.currentOnUiSelectedCharacter = 5;
    view.manager->UpdateCharacterSelectionElements();
    EXPECT_TRUE(view.log.ContainsPart(Engine::LogLevel::Error,
                                      "There is an issue with Character Scroll Viewer Manager:\n"));
    EXPECT_EQ(view.manager->currentSelectedCharacter, -1) << "the failed rebuild moves no mark";
    EXPECT_EQ(view.Tile(2, 1).characterIndexOnServer, 9) << "the pages before it are filled";
}

}  // namespace
