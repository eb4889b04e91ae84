#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "game/screens/PageArrows.hpp"

namespace Engine {
class Button;
class PageScrollView;
class View;
}  // namespace Engine
class LevelSelectionManager;
class WorldScriptable;

// The levels view: one page per Story world in a page-snapping scroll view. Each time the view
// starts showing the pages are filled again from the saved progress and the view goes to the game
// state's currentLevelsPageToShow; only the page on display lets its tiles be pressed. On the
// gameplay scene's first frame (and after "Switch Account Completed") it brings the derived
// progress up to date for older saves: the expert levels reached and the golden coins collected.
class LevelsViewManager : public Engine::Component {
public:
    // Authored.
    Engine::Weak<Engine::View> view;
    Engine::Weak<Engine::PageScrollView> pageScrollView;
    // Page i shows Story world i.
    std::vector<LevelSelectionManager*> levelSelectionGroupCollection;
    // The arrows to the next and the previous world, for a mouse and the keys; each takes presses
    // only while there is a page its way.
    Engine::Weak<Engine::Button> nextPageHitbox;
    Engine::Weak<Engine::Button> previousPageHitbox;

    // The game state's Story worlds, taken on the first frame.
    std::vector<WorldScriptable*> wordCollectionReference;

    void RefreshDerivedProgress();
    void RebuildPages();
    // Lets page `page` take presses and blocks every other; the arrows follow.
    void UnblockOnly(int page);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Pages stand side by side, one viewport width apart, whatever the width of the screen.
    void LayPagesOut();

    Engine::Signal<>::Id showConnection_{};
    Engine::Signal<int>::Id pageConnection_{};
    bool connected_ = false;
    PageArrows pageArrows_;
};
