/*
 * Decides when the plain game-over view appears. On opening it shows only if no revive is
 * available, the opposite of GameoverReviveUiManager; while the offer stands, it waits for the
 * outcome. A refusal can bring it up, whereas a revive taken and a video requested share one
 * handler that hides it.
 */
#include "game/screens/GameoverStandardUiManager.hpp"

#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"

void GameoverStandardUiManager::Awake() {
    ListenTo<&GameoverStandardUiManager::AnswerToGameoverViewOpened>(GameEvent::GameoverViewOpened, this);
    ListenTo<&GameoverStandardUiManager::AnswerToPlayerResurrectionFailed>(
        GameEvent::PlayerResurrectionFailed, this);
    ListenTo<&GameoverStandardUiManager::AnswerToReviveTaken>(GameEvent::PlayerResurrectSuccess, this);
    ListenTo<&GameoverStandardUiManager::AnswerToReviveTaken>(GameEvent::GameoverVideoRequested, this);
}

void GameoverStandardUiManager::OnDestroy() {
    StopListeningTo<&GameoverStandardUiManager::AnswerToGameoverViewOpened>(GameEvent::GameoverViewOpened,
                                                                            this);
    StopListeningTo<&GameoverStandardUiManager::AnswerToPlayerResurrectionFailed>(
        GameEvent::PlayerResurrectionFailed, this);
    StopListeningTo<&GameoverStandardUiManager::AnswerToReviveTaken>(GameEvent::PlayerResurrectSuccess, this);
    StopListeningTo<&GameoverStandardUiManager::AnswerToReviveTaken>(GameEvent::GameoverVideoRequested, this);
}

void GameoverStandardUiManager::AnswerToGameoverViewOpened() {
    if (GameplaySceneManager::sensibleDataOnClientSettings()->reviveAvailable) {
        // Hidden at once, so it does not stand beside the revive offer.
        view->InstantHide();
    } else {
        view->Show();
    }
}

void GameoverStandardUiManager::AnswerToPlayerResurrectionFailed() {
    // A refusal in an Endless match does nothing here and leaves the view hidden; in a Story match
    // the player falls back to this view.
    if (SensibleDataBaseClass::instanceData()->General()->currentGameType != GameType::Endless) {
        view->Show();
    }
}

void GameoverStandardUiManager::AnswerToReviveTaken() {
    view->InstantHide();
}
