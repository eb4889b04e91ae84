/*
 * Paints a tile from a catalogue character and its saved ownership, and turns a press into a
 * change of the character on display. Initialize can run again at each rebuild: it works out the
 * lock and the shade afresh, but it only ever raises the notification dot, which a press drops.
 * SelectThis does not mark the tile itself; it sends an event, and the characters view answers by
 * calling SetSelected on the old tile and the new one.
 */
#include "game/screens/CharacterSelectionElement.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ChallengeScriptable.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataBaseClass.hpp"
#include "game/screens/CharacterPurchase.hpp"
#include "game/utils/CanvasGroupExtension.hpp"

namespace {

// The image stays enabled and only its alpha changes, which is the value that locked() and
// notificationShown() read back.
void SetAlpha(Engine::UiImage* image, float alpha) {
    if (image != nullptr) {
        image->color.a = alpha;
    }
}

// A missing sprite keeps the picture already there rather than blanking the image.
void SetPicture(Engine::UiImage* image, const Engine::Sprite* sprite) {
    if (image != nullptr && sprite != nullptr) {
        image->sprite = Engine::UiSprite::Of(*sprite);
    }
}

}  // namespace

void CharacterSelectionElement::Initialize(int page, int place, int index, CharacterScriptable* character) {
    using VeltranUtils::CanvasGroup::CanvasGroupExtension;
    groupIndex = page;
    indexInGroup = place;
    if (character == nullptr) {
        CanvasGroupExtension::SetStatus(ownCanvasGroup.get(), VeltranUtils::Visibility::Hidden);
        return;
    }
    CanvasGroupExtension::SetStatus(ownCanvasGroup.get(), VeltranUtils::Visibility::Visible);
    characterIndexOnServer = index;
    characterScriptable = character;
    SetPicture(mainImage.get(), character->uiIcon);
    SetPicture(backgroundImage.get(), character->buttonSprite);
    const SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    // Only while "Challenge Completed" is being delivered does the game state name the challenge
    // just completed: its character is owned from now on, and the dot says so.
    if (character->challengeToFace != nullptr && state != nullptr &&
        state->latestChallengeCompleted == character->challengeToFace->challengeType) {
        // Has to come before IsOwned is asked below, so that the lock disappears in this same
        // pass.
        SensibleDataBaseClass::instanceData()->UpdateCharacter(state->GetCharacterIndex(character), true);
        SetAlpha(notificationImage.get(), 1.0f);
    }
    const bool owned = CharacterPurchase::IsOwned(characterIndexOnServer);
    if (Engine::UiImage* shade = lockBackgroundImage.get()) {
        shade->SetEnabled(!owned);
    }
    SetAlpha(lockImage.get(), owned ? 0.0f : 1.0f);
    if (Engine::Button* button = hitbox.get()) {
        press_.Connect(*button, [this] { SelectThis(); });
    }
}

void CharacterSelectionElement::SelectThis() {
    SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    if (state == nullptr || characterScriptable == nullptr) {
        return;
    }
    // Wearing needs ownership but display does not: a press on a locked tile shows its character
    // while currentCharacter keeps the one worn, which the view puts back on display when it
    // hides.
    if (CharacterPurchase::IsOwned(characterIndexOnServer)) {
        SensibleDataBaseClass::instanceData()->General()->currentCharacter = characterIndexOnServer;
    }
    state->currentOnUiSelectedCharacter = characterIndexOnServer;
    SetAlpha(notificationImage.get(), 0.0f);
    // Sent last, because the listeners read the new currentOnUiSelectedCharacter from the game
    // state.
    SendGameEvent(GameEvent::CharacterSelected);
}

// A tile that never received a character has no pictures to swap, but its button still follows the
// mark.
void CharacterSelectionElement::SetSelected(bool selected) {
    if (characterScriptable != nullptr) {
        SetPicture(backgroundImage.get(),
                   selected ? characterScriptable->selectedButtonSprite : characterScriptable->buttonSprite);
    }
    if (Engine::Button* button = hitbox.get()) {
        button->SetInteractable(!selected);
    }
}

bool CharacterSelectionElement::notificationShown() const {
    const Engine::UiImage* dot = notificationImage.get();
    return dot != nullptr && dot->color.a > 0.0f;
}

// Reads the lock picture, not the save: the answer is as fresh as the last Initialize, and a tile
// without a lock image reads as unlocked whoever owns the character.
bool CharacterSelectionElement::locked() const {
    const Engine::UiImage* lock = lockImage.get();
    return lock != nullptr && lock->color.a > 0.0f;
}
