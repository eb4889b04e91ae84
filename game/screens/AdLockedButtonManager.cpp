/*
 * Keeps a panel in step with the character on display: each selection event shows or hides it, and
 * a press buys that character at price 0. Both paths ask the same question first, so a press
 * cannot act on an offer that has lapsed.
 */
#include "game/screens/AdLockedButtonManager.hpp"

#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/screens/CharacterPurchase.hpp"

void AdLockedButtonManager::Awake() {
    ListenTo<&AdLockedButtonManager::AnswerToCharacterSelected>(GameEvent::CharacterSelected, this);
}

void AdLockedButtonManager::OnDestroy() {
    StopListeningTo<&AdLockedButtonManager::AnswerToCharacterSelected>(GameEvent::CharacterSelected, this);
    PressableButton::OnDestroy();
}

// True only for a selection inside the catalogue (0 to 4 for five characters) that is not owned
// and is acquired the way this panel handles.
bool AdLockedButtonManager::Offers() const {
    const SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    if (state == nullptr || state->currentOnUiSelectedCharacter < 0 ||
        static_cast<std::size_t>(state->currentOnUiSelectedCharacter) >= state->characterCollection.size()) {
        return false;
    }
    const int index = state->currentOnUiSelectedCharacter;
    return !CharacterPurchase::IsOwned(index) &&
           state->characterCollection[static_cast<std::size_t>(index)]->acquisitionType == panelType;
}

void AdLockedButtonManager::AnswerToCharacterSelected() {
    Engine::View* panel = view.get();
    if (panel == nullptr) {
        return;
    }
    if (!Offers()) {
        panel->InstantHide();
        return;
    }
    // Moving between two offered characters finds the panel already up; hiding it at once lets
    // Show start from a hidden panel.
    if (panel->state() == Engine::View::State::Showing || panel->state() == Engine::View::State::Visible) {
        panel->InstantHide();
    }
    panel->Show();
}

void AdLockedButtonManager::ExecuteSuccessBuy() {
    // A press that arrives after the display changed (or the character was unlocked meanwhile)
    // grants nothing.
    if (Offers()) {
        CharacterPurchase::Buy(view.get(), 0);
    }
}
