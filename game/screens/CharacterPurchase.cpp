/*
 * Reads and changes character ownership in the saved progress. A purchase updates the owned flag,
 * the worn character and the coins before it sends its event, so a listener that rebuilds its
 * tiles through IsOwned finds the purchase already made.
 */
#include "game/screens/CharacterPurchase.hpp"

#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataBaseClass.hpp"

bool CharacterPurchase::IsOwned(int characterIndex) {
    const auto& progress = SensibleDataBaseClass::instanceData();
    if (!progress || !progress->CharacterCollection() || characterIndex < 0) {
        return false;
    }
    const CharacterFlagList& owned = *progress->CharacterCollection();
    return static_cast<std::size_t>(characterIndex) < owned.size() &&
           owned[static_cast<std::size_t>(characterIndex)];
}

// Needs the game state and the live progress to exist and the coins to cover the price; only the
// panel may be null. With 500 coins and a price of 300, 200 remain.
void CharacterPurchase::Buy(Engine::View* panel, int price) {
    SensibleDataOnClientSettings& state = *GameplaySceneManager::sensibleDataOnClientSettings();
    SensibleData& progress = *SensibleDataBaseClass::instanceData();
    progress.UpdateCharacter(state.currentOnUiSelectedCharacter, true);
    SensibleDataGeneral& general = *progress.General();
    general.currentCharacter = state.currentOnUiSelectedCharacter;
    general.currentCoins -= price;
    if (panel != nullptr) {
        panel->Hide();
    }
    SendGameEvent(GameEvent::CharacterUnlocked);
    Engine::SoundGroupPlayer::PlaySound("Game Victory Jingle", 1.0f);
    Engine::SoundGroupPlayer::PlaySound("UI Button", 1.0f);
}
