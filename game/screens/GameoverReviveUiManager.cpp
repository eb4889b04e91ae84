/*
 * Shows or hides the revive offer in answer to four events. GameoverViewOpened reads
 * reviveAvailable from the client state; the other three share one handler, since each of them
 * ends the offer in the same way. GameoverStandardUiManager reads the same flag the other way
 * round, so on opening one of the two views shows while the other hides.
 */
#include "game/screens/GameoverReviveUiManager.hpp"

#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"

void GameoverReviveUiManager::Awake() {
    ListenTo<&GameoverReviveUiManager::AnswerToGameoverViewOpened>(GameEvent::GameoverViewOpened, this);
    ListenTo<&GameoverReviveUiManager::AnswerToReviveSettled>(GameEvent::PlayerResurrectionFailed, this);
    ListenTo<&GameoverReviveUiManager::AnswerToReviveSettled>(GameEvent::PlayerResurrectSuccess, this);
    ListenTo<&GameoverReviveUiManager::AnswerToReviveSettled>(GameEvent::GameoverVideoRequested, this);
}

void GameoverReviveUiManager::OnDestroy() {
    StopListeningTo<&GameoverReviveUiManager::AnswerToGameoverViewOpened>(GameEvent::GameoverViewOpened,
                                                                          this);
    StopListeningTo<&GameoverReviveUiManager::AnswerToReviveSettled>(GameEvent::PlayerResurrectionFailed,
                                                                     this);
    StopListeningTo<&GameoverReviveUiManager::AnswerToReviveSettled>(GameEvent::PlayerResurrectSuccess, this);
    StopListeningTo<&GameoverReviveUiManager::AnswerToReviveSettled>(GameEvent::GameoverVideoRequested, this);
}

void GameoverReviveUiManager::AnswerToGameoverViewOpened() {
    if (GameplaySceneManager::sensibleDataOnClientSettings()->reviveAvailable) {
        view->Show();
    } else {
        // Hidden explicitly and without animation, so an offer from an earlier opening cannot
        // linger.
        view->InstantHide();
    }
}

void GameoverReviveUiManager::AnswerToReviveSettled() {
    view->InstantHide();
}
