/*
 * Attaches the levels view's behaviour to an object tree that already exists, finding the parts by
 * name. Attach works in two passes: it first collects the parts of each page into PageParts and
 * TileParts, then adds the components and hands them those parts. A required part that is missing
 * throws through Refuse during the first pass, before any component has been added, so a refused
 * view is not left half attached. The order of pages, tiles and coins in the tree becomes their
 * index in the managers' collections.
 */
#include "game/screens/LevelsViewBinding.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/View.hpp"
#include "game/screens/LevelSelectionElement.hpp"
#include "game/screens/LevelSelectionManager.hpp"
#include "game/screens/LevelsViewManager.hpp"
#include "game/screens/TutorialLevelsHandManager.hpp"

namespace {

// Searches depth first and returns the first match: a child is tested before its own descendants,
// and a whole branch before the next sibling. The starting object itself is not tested. Returns
// null when nothing matches, which suits optional parts; Element is the variant for required ones.
Engine::GameObject* FindBelow(Engine::GameObject& under, std::string_view name) {
    Engine::Transform& transform = under.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        Engine::GameObject& child = transform.GetChild(i).gameObject();
        if (child.name() == name) {
            return &child;
        }
        if (Engine::GameObject* found = FindBelow(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Being noreturn lets callers such as Label end on this call without a return value, and lets
// Element and Part dereference after their null checks.
[[noreturn]] void Refuse(const Engine::GameObject& under, std::string_view name, std::string_view problem) {
    std::string message = "The levels view cannot be attached: '";
    message.append(name).append("' under '").append(under.name()).append("' ").append(problem);
    throw Engine::InvalidOperationException(message);
}

Engine::GameObject& Element(Engine::GameObject& under, std::string_view name) {
    Engine::GameObject* found = FindBelow(under, name);
    if (found == nullptr) {
        Refuse(under, name, "is missing");
    }
    return *found;
}

// The kind only words the error message; the type searched for is T. The component must sit on the
// named object itself, not on one of its children.
template <class T>
T& Part(Engine::GameObject& under, std::string_view name, std::string_view kind) {
    T* part = Element(under, name).GetComponent<T>();
    if (part == nullptr) {
        Refuse(under, name, std::string("has no ").append(kind));
    }
    return *part;
}

// The object carries a UiLabel, while the managers work with the TextLabel inside it, so that
// inner label is what gets returned.
Engine::TextLabel& Label(Engine::GameObject& under, std::string_view name) {
    Engine::GameObject& element = Element(under, name);
    if (auto* label = element.GetComponent<Engine::UiLabel>()) {
        return label->label();
    }
    Refuse(under, name, "has no label");
}

// Adds the group when the object has none, so this changes the tree. It is called only in the
// second pass of Attach, after the required parts have been found.
Engine::CanvasGroup& Group(Engine::GameObject& element) {
    if (auto* group = element.GetComponent<Engine::CanvasGroup>()) {
        return *group;
    }
    return element.AddComponent<Engine::CanvasGroup>();
}

// Plain pointers into the tree, used only while Attach runs. Their order in coins is the order in
// which a record fills the pictures.
struct TileParts {
    Engine::GameObject* object = nullptr;
    Engine::Button* button = nullptr;
    Engine::UiImage* background = nullptr;
    Engine::TextLabel* label = nullptr;
    std::vector<Engine::UiImage*> coins;
};

struct PageParts {
    Engine::GameObject* object = nullptr;
    Engine::TextLabel* name = nullptr;
    Engine::GameObject* locked = nullptr;
    Engine::UiImage* blocker = nullptr;
    Engine::Button* buy = nullptr;
    Engine::GameObject* videoGroup = nullptr;
    Engine::Button* video = nullptr;
    Engine::GameObject* priceGroup = nullptr;
    Engine::TextLabel* price = nullptr;
    Engine::GameObject* goldenGroup = nullptr;
    Engine::TextLabel* golden = nullptr;
    std::vector<TileParts> tiles;
};

// Only looks things up and throws at the first missing part. Each search starts at this page, so
// names such as "BuyWorldButton" can repeat on every page without one page picking up another's
// button.
PageParts FindPage(Engine::GameObject& page, int index) {
    PageParts parts;
    parts.object = &page;
    parts.name = &Label(page, "WorldNameValue");
    parts.locked = &Element(page, "LockedPanel");
    parts.blocker = &Part<Engine::UiImage>(page, "PageBlocker", "image");
    parts.buy = &Part<Engine::Button>(page, "BuyWorldButton", "button");
    parts.videoGroup = &Element(page, "WorldVideoGroup");
    // Searched below its group, so hiding the group hides the button with it. The price and golden
    // labels follow the same pattern.
    parts.video = &Part<Engine::Button>(*parts.videoGroup, "WorldVideoButton", "button");
    parts.priceGroup = &Element(page, "WorldPriceGroup");
    parts.price = &Label(*parts.priceGroup, "WorldPriceValue");
    parts.goldenGroup = &Element(page, "WorldGoldenGroup");
    parts.golden = &Label(*parts.goldenGroup, "WorldGoldenValue");
    for (int level = 0; level < LevelsViewBinding::tilesPerPage; ++level) {
        // Tile names carry both indexes: level 5 of page 2 is "LevelTile 2:5".
        std::string name = "LevelTile ";
        name.append(std::to_string(index)).append(":").append(std::to_string(level));
        TileParts tile;
        tile.object = &Element(page, name);
        tile.button = &Part<Engine::Button>(page, name, "button");
        tile.background = &Part<Engine::UiImage>(page, name, "image");
        // The label and coins have the same names in every tile, so they are searched below the
        // tile; from the page, each tile would get the first tile's parts.
        tile.label = &Label(*tile.object, "LevelTileValue");
        for (int coin = 0; coin < LevelsViewBinding::coinsPerTile; ++coin) {
            tile.coins.push_back(
                &Part<Engine::UiImage>(*tile.object, "LevelTileCoin " + std::to_string(coin), "image"));
        }
        parts.tiles.push_back(std::move(tile));
    }
    return parts;
}

}  // namespace

LevelsViewManager& LevelsViewBinding::Attach(Engine::GameObject& view, const Setup& setup) {
    // The view component has to be on the object already; unlike the managers, it is not added
    // here.
    auto* shown = view.GetComponent<Engine::View>();
    if (shown == nullptr) {
        Refuse(view, view.name(), "has no view");
    }
    Engine::GameObject& scroller = Element(view, "WorldPages");
    // The scroller's first child is taken as the sliding content, and that child's own children
    // are the pages.
    if (scroller.transform().childCount() == 0) {
        Refuse(view, "WorldPages", "has no content to slide");
    }
    Engine::GameObject& content = scroller.transform().GetChild(0).gameObject();
    std::vector<PageParts> pages;
    for (std::size_t i = 0; i < content.transform().childCount(); ++i) {
        const std::string name = "WorldPage " + std::to_string(i);
        Engine::GameObject& page = content.transform().GetChild(i).gameObject();
        // Place and name must agree, because the index also selects the tile names and the page's
        // position in the manager. The third child has to be "WorldPage 2", holding tiles from
        // "LevelTile 2:0" on; a swapped page is refused instead of showing another world's tiles.
        if (page.name() != name) {
            Refuse(content, name, "is not the page at its place (found '" + page.name() + "')");
        }
        pages.push_back(FindPage(page, static_cast<int>(i)));
    }
    // A content object without children passes the loop untouched, so the empty case needs its own
    // refusal.
    if (pages.empty()) {
        Refuse(content, "WorldPage 0", "is missing");
    }

    Engine::Button& next = Part<Engine::Button>(view, "NextPageButton", "button");
    Engine::Button& previous = Part<Engine::Button>(view, "PreviousPageButton", "button");

    // From here on components are added, so every Element, Part and Label lookup has to stay above
    // this line.
    auto& scroll = scroller.AddComponent<Engine::PageScrollView>();
    scroll.content = &Engine::RectTransform::Of(content);
    auto& manager = view.AddComponent<LevelsViewManager>();
    manager.view = shown;
    manager.pageScrollView = &scroll;
    manager.nextPageHitbox = &next;
    manager.previousPageHitbox = &previous;
    for (const PageParts& parts : pages) {
        // Only parts and setup values are assigned here. The world and its index reach the page
        // through LevelSelectionManager::Initialize, which passes them on to the tiles.
        auto& page = parts.object->AddComponent<LevelSelectionManager>();
        page.worldName = parts.name;
        page.lockedCanvasGroup = &Group(*parts.locked);
        page.interactionBlockerImage = parts.blocker;
        page.unlockLevelHitbox = parts.buy;
        page.unlockLevelWithVideoHitbox = parts.video;
        page.unlockLevelWithVideoCanvasGroup = &Group(*parts.videoGroup);
        page.coinsToPayCanvasGroup = &Group(*parts.priceGroup);
        page.coinsToPayValue = parts.price;
        page.collectiblesToOwnCanvasGroup = &Group(*parts.goldenGroup);
        page.collectiblesToOwnValue = parts.golden;
        page.videoUnlocksWorld = setup.videoUnlocksWorld;
        for (const TileParts& tileParts : parts.tiles) {
            auto& tile = tileParts.object->AddComponent<LevelSelectionElement>();
            tile.ownCanvasGroup = &Group(*tileParts.object);
            tile.hitbox = tileParts.button;
            tile.backgroundImage = tileParts.background;
            tile.levelValue = tileParts.label;
            // Added in coin order, since the tile compares each picture's position with the saved
            // record.
            for (Engine::UiImage* coin : tileParts.coins) {
                tile.collectibleImageCollection.emplace_back(*coin);
            }
            tile.collectibleTaken = setup.collectibleTaken;
            tile.collectibleNotTaken = setup.collectibleNotTaken;
            // The position in this collection becomes the tile's level index, so tiles must be
            // added from level 0 upwards.
            page.levelSelectionElementCollection.push_back(&tile);
        }
        manager.levelSelectionGroupCollection.push_back(&page);
    }
    // The tutorial hand is optional: without the object or its component the view still attaches.
    // When present, it gets the same scroll view as the manager.
    if (Engine::GameObject* hand = FindBelow(view, "LevelsHand")) {
        if (auto* tutorial = hand->GetComponent<TutorialLevelsHandManager>()) {
            tutorial->pageScrollView = &scroll;
        }
    }
    return manager;
}
