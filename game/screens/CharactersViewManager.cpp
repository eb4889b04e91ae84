/*
 * Keeps the pages of character tiles in step with the catalogue, the saved ownership and the
 * character on display. Opening the view rebuilds the tiles, marks the selected one, blocks the
 * pages out of view and scrolls to the right page; a purchase or a completed challenge rebuilds
 * the tiles alone. A tile's press comes back as an event that moves the mark, and hiding the view
 * puts the worn character back on display. The displayed index lives in the shared game state, and
 * perGroupQuantity turns it into a page and a place.
 */
#include "game/screens/CharactersViewManager.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataBaseClass.hpp"
#include "game/screens/CharacterSelectionElement.hpp"
#include "game/screens/CharacterSelectionManager.hpp"

void CharactersViewManager::Awake() {
    ListenTo<&CharactersViewManager::AnswerToCharactersViewOpened>(GameEvent::CharactersViewOpened, this);
    ListenTo<&CharactersViewManager::UpdateSelectedCharacter>(GameEvent::CharacterSelected, this);
    ListenTo<&CharactersViewManager::UpdateCharacterSelectionElements>(GameEvent::CharacterUnlocked, this);
    // The rebuild has to run inside this event: the game state names the challenge only during the
    // send, and that is how the matching tile makes its character owned and raises its dot.
    ListenTo<&CharactersViewManager::UpdateCharacterSelectionElements>(GameEvent::ChallengeCompleted, this);
}

void CharactersViewManager::Start() {
    if (const SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings()) {
        characterCollectionReference = &state->characterCollection;
    }
    if (Engine::View* shown = view.get()) {
        hidingConnection_ = shown->hideStarted.Connect([this] { AnswerToViewHiding(); });
    }
    if (Engine::PageScrollView* pages = pageScrollView.get()) {
        pageConnection_ = pages->pageChanged.Connect([this](int page) { AnswerToPageChanged(page); });
    }
    // Tells Disconnect that Start has run; a component destroyed before that has no connections to
    // give back.
    connected_ = true;
    pageArrows_.Connect(pageScrollView, nextPageHitbox.get(), previousPageHitbox.get());
    RefreshPageButtons();
}

void CharactersViewManager::OnDestroy() {
    StopListeningTo<&CharactersViewManager::AnswerToCharactersViewOpened>(GameEvent::CharactersViewOpened,
                                                                          this);
    StopListeningTo<&CharactersViewManager::UpdateSelectedCharacter>(GameEvent::CharacterSelected, this);
    StopListeningTo<&CharactersViewManager::UpdateCharacterSelectionElements>(GameEvent::CharacterUnlocked,
                                                                              this);
    StopListeningTo<&CharactersViewManager::UpdateCharacterSelectionElements>(GameEvent::ChallengeCompleted,
                                                                              this);
    Disconnect();
}

// The view and the scroll view may be gone by now, so each is checked on its own. Clearing the
// flag makes a second call do nothing.
void CharactersViewManager::Disconnect() {
    if (!connected_) {
        return;
    }
    if (Engine::View* shown = view.get()) {
        shown->hideStarted.Disconnect(hidingConnection_);
    }
    if (Engine::PageScrollView* pages = pageScrollView.get()) {
        pages->pageChanged.Disconnect(pageConnection_);
    }
    connected_ = false;
}

void CharactersViewManager::AnswerToCharactersViewOpened() {
    SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    if (state == nullptr) {
        return;
    }
    UpdateCharacterSelectionElements();
    // The rebuild normally ends with this same call, but it returns early when it has no catalogue
    // or meets a surplus page, and the mark still has to move then.
    UpdateSelectedCharacter();
    Engine::PageScrollView* pages = pageScrollView.get();
    // Sets the blockers at once instead of waiting for the scroll view to report a change. It
    // follows the rebuild because that writes the groupIndex each page is compared by.
    AnswerToPageChanged(pages != nullptr ? pages->currentPage() : 0);
    // Whole division gives the page: with 6 characters to a page, character 13 is on page 2.
    state->currentCharactersPageToShow =
        perGroupQuantity > 0 ? state->currentOnUiSelectedCharacter / perGroupQuantity : 0;
    if (pages != nullptr) {
        pages->GoToScreen(state->currentCharactersPageToShow);
    }
    // Coming from the tutorial, character 1 goes on display whatever was selected before. The
    // event is for the other listeners; this manager answers it too, but finds the same tile and
    // leaves it marked. The flag stays set until the view hides.
    if (state->onCharactersFromTutorial) {
        state->currentOnUiSelectedCharacter = 1;
        UpdateSelectedCharacter();
        SendGameEvent(GameEvent::CharacterSelected);
    }
}

void CharactersViewManager::UpdateCharacterSelectionElements() {
    // The listeners are added in Awake, so an event can arrive before Start has run, or Start may
    // have found no game state. The catalogue is then picked up here.
    if (characterCollectionReference == nullptr) {
        if (const SensibleDataOnClientSettings* state =
                GameplaySceneManager::sensibleDataOnClientSettings()) {
            characterCollectionReference = &state->characterCollection;
        }
    }
    if (characterCollectionReference == nullptr || perGroupQuantity <= 0) {
        return;
    }
    const std::vector<CharacterScriptable*>& characters = *characterCollectionReference;
    const std::size_t quantity = static_cast<std::size_t>(perGroupQuantity);
    for (std::size_t page = 0; page < characterSelectionGroupCollection.size(); ++page) {
        const std::size_t first = page * quantity;
        if (first >= characters.size()) {
            // More pages than the catalogue fills: the pages before this one are right, the mark is
            // left as it was.
            std::string line = "There is an issue with Character Scroll Viewer Manager:\n";
            line.append("page ")
                .append(std::to_string(page))
                .append(" starts at character ")
                .append(std::to_string(first))
                .append(" but the catalogue holds ")
                .append(std::to_string(characters.size()))
                .append("\n \n");
            Engine::Log::Error(line);
            return;
        }
        // The last page may be partly filled: with 14 characters and 6 to a page, page 2 starts at
        // 12 and takes 2, so its places from 2 on get null and are hidden.
        const std::size_t taken = std::min(quantity, characters.size() - first);
        CharacterSelectionManager& group = *characterSelectionGroupCollection[page];
        group.groupIndex = static_cast<int>(page);
        const std::size_t tiles = group.characterSelectionElementCollection.size();
        for (std::size_t place = 0; place < tiles; ++place) {
            CharacterScriptable* character = place < taken ? characters[first + place] : nullptr;
            // The index passed on counts by tiles while the character is picked by
            // perGroupQuantity, so each page needs exactly perGroupQuantity tiles for the two to
            // agree: with 6 of both, place 1 of page 2 is 13 either way.
            group.characterSelectionElementCollection[place]->Initialize(
                static_cast<int>(page), static_cast<int>(place), static_cast<int>(place + page * tiles),
                character);
        }
    }
    // Initialize puts the unselected picture back on each tile it fills, so the mark has to be set
    // again after the loop.
    UpdateSelectedCharacter();
}

// Turns a catalogue index back into its tile: with 6 to a page, 13 gives page 2, place 1. A
// negative index, or one beyond the authored pages or tiles, gives null, which the callers take as
// nothing to mark.
CharacterSelectionElement* CharactersViewManager::TileOf(int characterIndex) const {
    if (characterIndex < 0 || perGroupQuantity <= 0) {
        return nullptr;
    }
    const std::size_t page = static_cast<std::size_t>(characterIndex / perGroupQuantity);
    const std::size_t place = static_cast<std::size_t>(characterIndex % perGroupQuantity);
    if (page >= characterSelectionGroupCollection.size()) {
        return nullptr;
    }
    const auto& tiles = characterSelectionGroupCollection[page]->characterSelectionElementCollection;
    return place < tiles.size() ? tiles[place] : nullptr;
}

void CharactersViewManager::UpdateSelectedCharacter() {
    const SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    if (state == nullptr) {
        return;
    }
    // The old tile is unmarked before the new one is marked. When both are the same tile, as after
    // a rebuild, this order leaves it marked; the other way round would clear it.
    previousSelectedCharacter = currentSelectedCharacter;
    if (previousSelectedCharacter != -1) {
        if (CharacterSelectionElement* previous = TileOf(previousSelectedCharacter)) {
            previous->SetSelected(false);
        }
    }
    currentSelectedCharacter = state->currentOnUiSelectedCharacter;
    if (CharacterSelectionElement* current = TileOf(currentSelectedCharacter)) {
        current->SetSelected(true);
    }
}

void CharactersViewManager::AnswerToViewHiding() {
    SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    const auto& progress = SensibleDataBaseClass::instanceData();
    if (state == nullptr || !progress) {
        return;
    }
    // Browsing may have left a character on display that is not owned. The worn one is restored
    // before the event is sent, so that listeners read it and not the one last looked at.
    state->currentOnUiSelectedCharacter = progress->General()->currentCharacter;
    state->onCharactersFromTutorial = false;
    SendGameEvent(GameEvent::CharacterSelected);
}

void CharactersViewManager::AnswerToPageChanged(int page) {
    // Runs from the scroll view's signal and directly when the view opens. Each entry must be a
    // real page, as none is checked for null.
    for (CharacterSelectionManager* group : characterSelectionGroupCollection) {
        group->SetBlocked(group->groupIndex != page);
    }
    RefreshPageButtons();
}

void CharactersViewManager::RefreshPageButtons() {
    // Without a scroll view there is no page count, and the arrows are left as they are.
    if (const Engine::PageScrollView* pages = pageScrollView.get()) {
        pageArrows_.Show(pages->currentPage(), pages->pageCount());
    }
}
