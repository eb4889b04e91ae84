/*
 * Offers the character on display for coins. Selection events and earned coins refresh the panel
 * and its price, and a press checks the offer and the balance again before handing over to the
 * shared purchase code. Both paths get the character from one lookup, so they agree on what is for
 * sale.
 */
#include "game/screens/BuyCharacterWithCoinManager.hpp"

#include <string>

#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataBaseClass.hpp"
#include "game/screens/CharacterPurchase.hpp"

void BuyCharacterWithCoinManager::Awake() {
    ListenTo<&BuyCharacterWithCoinManager::AnswerToCharacterSelected>(GameEvent::CharacterSelected, this);
    ListenTo<&BuyCharacterWithCoinManager::AnswerToCharacterSelected>(GameEvent::FreeCoinVideoSeen, this);
}

void BuyCharacterWithCoinManager::OnDestroy() {
    StopListeningTo<&BuyCharacterWithCoinManager::AnswerToCharacterSelected>(GameEvent::CharacterSelected,
                                                                             this);
    StopListeningTo<&BuyCharacterWithCoinManager::AnswerToCharacterSelected>(GameEvent::FreeCoinVideoSeen,
                                                                             this);
    PressableButton::OnDestroy();
}

// The range check comes first because the index is used on the collection right after it. No
// settings, a selection outside the catalogue, an owned character and one acquired another way all
// give -1.
int BuyCharacterWithCoinManager::OfferedCharacter() const {
    const SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    if (state == nullptr || state->currentOnUiSelectedCharacter < 0 ||
        static_cast<std::size_t>(state->currentOnUiSelectedCharacter) >= state->characterCollection.size()) {
        return -1;
    }
    const int index = state->currentOnUiSelectedCharacter;
    const CharacterScriptable& character = *state->characterCollection[static_cast<std::size_t>(index)];
    return CharacterPurchase::IsOwned(index) || character.acquisitionType != panelType ? -1 : index;
}

void BuyCharacterWithCoinManager::AnswerToCharacterSelected() {
    Engine::View* panel = view.get();
    const int offered = OfferedCharacter();
    if (offered < 0) {
        if (panel != nullptr) {
            panel->InstantHide();
        }
        return;
    }
    const CharacterScriptable& character = *GameplaySceneManager::sensibleDataOnClientSettings()
                                                ->characterCollection[static_cast<std::size_t>(offered)];
    // The price is written before the panel is shown, so it does not appear with the previous
    // character's price. The label and the panel are each optional.
    if (Engine::TextLabel* price = value.get()) {
        price->SetText(std::to_string(character.valueToUnlock));
    }
    if (panel != nullptr) {
        // A panel that is already up is hidden at once, so that Show runs from the start for the
        // new character.
        if (panel->state() == Engine::View::State::Showing ||
            panel->state() == Engine::View::State::Visible) {
            panel->InstantHide();
        }
        panel->Show();
    }
}

void BuyCharacterWithCoinManager::OnPress() {
    const int offered = OfferedCharacter();
    // The selection may have changed, or the character been bought, since the panel was shown; the
    // press then does nothing, without a sound.
    if (offered < 0) {
        return;
    }
    const int price = GameplaySceneManager::sensibleDataOnClientSettings()
                          ->characterCollection[static_cast<std::size_t>(offered)]
                          ->valueToUnlock;
    // Decided now, not when the panel opened: coins may have been spent or won since.
    if (SensibleDataBaseClass::instanceData()->General()->currentCoins < price) {
        // Only a balance below the price ends here: with a price of 100, 99 coins are refused and
        // exactly 100 are enough.
        Engine::SoundGroupPlayer::PlaySound("UI Purchase Failed", 1.0f);
        return;
    }
    CharacterPurchase::Buy(view.get(), price);
}
