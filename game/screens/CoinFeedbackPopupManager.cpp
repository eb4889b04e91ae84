/*
 * Turns a coin event into a short popup: the handlers work out the amount, ShowCoins writes the
 * label and then shows the view. How long it stays is set on the view itself, through its
 * autoHideAfter, so no timer runs here.
 */
#include "game/screens/CoinFeedbackPopupManager.hpp"

#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/screens/NumberText.hpp"
#include "game/screens/PopupRestart.hpp"

void CoinFeedbackPopupManager::Awake() {
    ListenTo<&CoinFeedbackPopupManager::AnswerToCollectibleTaken>(GameEvent::CollectibleTaken, this);
    ListenTo<&CoinFeedbackPopupManager::AnswerToPerfectLanding>(GameEvent::PerfectLanding3, this);
    ListenTo<&CoinFeedbackPopupManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
}

void CoinFeedbackPopupManager::OnDestroy() {
    StopListeningTo<&CoinFeedbackPopupManager::AnswerToCollectibleTaken>(GameEvent::CollectibleTaken, this);
    StopListeningTo<&CoinFeedbackPopupManager::AnswerToPerfectLanding>(GameEvent::PerfectLanding3, this);
    StopListeningTo<&CoinFeedbackPopupManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
}

void CoinFeedbackPopupManager::AnswerToCollectibleTaken() {
    ShowCoins(1);
}

void CoinFeedbackPopupManager::AnswerToPerfectLanding() {
    // The streak is read when the event is answered, so the landing must be counted before it is
    // sent; a streak of 3 shows "+3".
    ShowCoins(GameplaySceneManager::sensibleDataOnClientSettings()->currentPerfectLandingStreak);
}

void CoinFeedbackPopupManager::AnswerToMatchStarted() {
    view->InstantHide();
}

void CoinFeedbackPopupManager::ShowCoins(int coins) {
    NumberText::Set(*value, "+", coins);
    PopupRestart::Show(*view);
}
