/*
 * Answers a completed challenge by finding the character tied to it, putting that character's icon
 * in the popup and restarting the popup with its sound. The challenge is read from the shared game
 * state, which names it only while the event is being delivered, so the lookup has to finish
 * inside the handler.
 */
#include "game/screens/ChallengePopupManager.hpp"

#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/screens/PopupRestart.hpp"

void ChallengePopupManager::Awake() {
    ListenTo<&ChallengePopupManager::AnswerToChallengeCompleted>(GameEvent::ChallengeCompleted, this);
}

void ChallengePopupManager::OnDestroy() {
    StopListeningTo<&ChallengePopupManager::AnswerToChallengeCompleted>(GameEvent::ChallengeCompleted, this);
}

void ChallengePopupManager::AnswerToChallengeCompleted() {
    const SensibleDataOnClientSettings& state = *GameplaySceneManager::sensibleDataOnClientSettings();
    const auto challenge = state.challengeCollection.find(state.latestChallengeCompleted);
    const CharacterScriptable* character = nullptr;
    if (challenge != state.challengeCollection.end()) {
        // The first character in catalogue order wins when several share the challenge. A
        // challenge that is not in the map skips the search and leaves the character null.
        for (const CharacterScriptable* candidate : state.characterCollection) {
            if (candidate->challengeToFace == challenge->second) {
                character = candidate;
                break;
            }
        }
    }
    icon->sprite = character != nullptr && character->uiIcon != nullptr
                       ? Engine::UiSprite::Of(*character->uiIcon)
                       : defaultSprite;
    PopupRestart::Show(*view);
    Engine::SoundGroupPlayer::PlaySound(CompletedSound, 1.0f);
}
