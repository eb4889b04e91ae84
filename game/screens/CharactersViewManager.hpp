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
class CharacterScriptable;
class CharacterSelectionElement;
class CharacterSelectionManager;

// The characters view: every character of the catalogue on pages of perGroupQuantity tiles in a
// page-snapping scroll view. It fills the tiles when it opens, after a purchase and after a
// completed challenge, marks the tile of the character on display, keeps the presses on the page
// on display, and when it starts hiding puts the worn character back on the bird.
class CharactersViewManager : public Engine::Component {
public:
    // Authored.
    Engine::Weak<Engine::View> view;
    int perGroupQuantity = 1;
    Engine::Weak<Engine::PageScrollView> pageScrollView;
    // One per page, in page order.
    std::vector<CharacterSelectionManager*> characterSelectionGroupCollection;
    // The arrows that turn the pages (a mouse, a keyboard or a controller has no swipe).
    Engine::Weak<Engine::Button> nextPageHitbox;
    Engine::Weak<Engine::Button> previousPageHitbox;

    // The game state's catalogue, taken on the first frame.
    const std::vector<CharacterScriptable*>* characterCollectionReference = nullptr;
    int currentSelectedCharacter = -1;
    int previousSelectedCharacter = -1;

    void AnswerToCharactersViewOpened();
    void UpdateCharacterSelectionElements();
    void UpdateSelectedCharacter();
    void AnswerToViewHiding();
    void AnswerToPageChanged(int page);

    // The tile showing that catalogue index, or nullptr when no page holds it.
    CharacterSelectionElement* TileOf(int characterIndex) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Disconnect();
    void RefreshPageButtons();

    PageArrows pageArrows_;
    Engine::Signal<>::Id hidingConnection_{};
    Engine::Signal<int>::Id pageConnection_{};
    bool connected_ = false;
};
