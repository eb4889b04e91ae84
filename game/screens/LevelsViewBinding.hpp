#pragma once

#include "engine/ui/UiSprite.hpp"

namespace Engine {
class GameObject;
}
class LevelsViewManager;

// Puts the levels view's logic on its authored tree, every element found by its agreed name under
// the view: the page-snapping scroll view "WorldPages" (its first child the content that slides),
// the pages "WorldPage N" in it, and on each page "WorldNameValue", "LockedPanel", "PageBlocker",
// "BuyWorldButton", "WorldVideoGroup" with "WorldVideoButton", "WorldPriceGroup" with
// "WorldPriceValue", "WorldGoldenGroup" with "WorldGoldenValue", and the tiles "LevelTile N:L"
// (L 0 to 7) each with its label "LevelTileValue" and coin slots "LevelTileCoin 0" to 2; the
// arrows "NextPageButton" and "PreviousPageButton". The tutorial hand "LevelsHand", when it carries its
// component, is given the scroll view.
class LevelsViewBinding {
public:
    static constexpr int tilesPerPage = 8;
    static constexpr int coinsPerTile = 3;

    struct Setup {
        Engine::UiSprite collectibleTaken;
        Engine::UiSprite collectibleNotTaken;
        bool videoUnlocksWorld = false;
    };

    // An element missing or lacking what it must carry is an Engine::InvalidOperationException
    // naming it and where it was looked for; nothing is attached then.
    static LevelsViewManager& Attach(Engine::GameObject& view, const Setup& setup);
};
