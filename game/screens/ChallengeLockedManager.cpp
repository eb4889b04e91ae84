/*
 * Shows the challenge that unlocks the character on display, with the player's progress written
 * into the text. Each selection event either hides the view or rebuilds the description from the
 * authored text in the current language and shows the view again.
 */
#include "game/screens/ChallengeLockedManager.hpp"

#include <cstddef>

#include "engine/ui/TextLabel.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ChallengeScriptable.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/ChallengeStatusController.hpp"
#include "game/screens/PopupRestart.hpp"

namespace {

void ReplaceAll(std::string& text, std::string_view token, std::string_view by) {
    // The search goes on after the inserted text, so a replacement is not scanned again and cannot
    // loop even if it contains the token. A one-character replacement at position 5 resumes at 6.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size())) {
        text.replace(at, token.size(), by);
    }
}

}  // namespace

// Fills the tokens in turn: target, line breaks, then the current value in its colour tag. With a
// target of 100 and a value of 40, "[X]/[Y]" reads 40/100, with the 40 coloured.
void ChallengeLockedManager::BuildDescription(std::string_view authored, int valueToReach, int currentValue,
                                              std::string& out) {
    out.assign(authored);
    ReplaceAll(out, "[Y]", std::to_string(valueToReach));
    ReplaceAll(out, "[EL]", "\n");
    std::string value(ValueColorTag);
    value.append(std::to_string(currentValue)).append("</color>");
    ReplaceAll(out, "[X]", value);
}

void ChallengeLockedManager::Awake() {
    ListenTo<&ChallengeLockedManager::AnswerToCharacterSelected>(GameEvent::CharacterSelected, this);
}

void ChallengeLockedManager::OnDestroy() {
    StopListeningTo<&ChallengeLockedManager::AnswerToCharacterSelected>(GameEvent::CharacterSelected, this);
}

void ChallengeLockedManager::AnswerToCharacterSelected() {
    // The settings and the saved progress must exist before a selection event arrives, as both are
    // used unchecked.
    const SensibleDataOnClientSettings& state = *GameplaySceneManager::sensibleDataOnClientSettings();
    const SensibleData& progress = *SensibleDataBaseClass::instanceData();
    const CharacterFlagList& owned = *progress.CharacterCollection();
    const int selected = state.currentOnUiSelectedCharacter;
    // A selection outside the catalogue shows no character, so no challenge either.
    const bool inCatalogue = selected >= 0 &&
                             static_cast<std::size_t>(selected) < state.characterCollection.size() &&
                             static_cast<std::size_t>(selected) < owned.size();
    const CharacterScriptable* character =
        inCatalogue ? state.characterCollection[static_cast<std::size_t>(selected)] : nullptr;
    // The null test must come first: it also stands for a selection out of range, which must not
    // index the owned list.
    if (character == nullptr || owned[static_cast<std::size_t>(selected)] ||
        character->acquisitionType != panelType || character->challengeToFace == nullptr) {
        view->InstantHide();
        return;
    }
    const ChallengeScriptable& challenge = *character->challengeToFace;
    // Each challenge needs a description for every language that can be selected, as the lookup
    // has no fallback.
    BuildDescription(challenge.uiDescriptionCollection.at(progress.General()->systemLanguage),
                     challenge.valueToReach, ChallengeStatusController::CurrentValue(challenge.challengeType),
                     text_);
    description->SetText(text_);
    PopupRestart::Show(*view);
}
