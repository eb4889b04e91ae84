/*
 * Pops up the points of a landing during an Endless match. Normal and perfect landings share one
 * handler, which writes the label before restarting the view. Both subscriptions made in Awake are
 * undone in OnDestroy, so the two lists must change together.
 */
#include "game/screens/LastEndlessScorePopupManager.hpp"

#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/NumberText.hpp"
#include "game/screens/PopupRestart.hpp"

void LastEndlessScorePopupManager::Awake() {
    ListenTo<&LastEndlessScorePopupManager::AnswerToLanding>(GameEvent::NormalLanding3, this);
    ListenTo<&LastEndlessScorePopupManager::AnswerToLanding>(GameEvent::PerfectLanding3, this);
}

void LastEndlessScorePopupManager::OnDestroy() {
    StopListeningTo<&LastEndlessScorePopupManager::AnswerToLanding>(GameEvent::NormalLanding3, this);
    StopListeningTo<&LastEndlessScorePopupManager::AnswerToLanding>(GameEvent::PerfectLanding3, this);
}

void LastEndlessScorePopupManager::AnswerToLanding() {
    if (SensibleDataBaseClass::instanceData()->General()->currentGameType != GameType::Endless) {
        return;
    }
    // A streak of 0 shows "+1" and a streak of 3 shows "+4".
    const int points = GameplaySceneManager::sensibleDataOnClientSettings()->currentPerfectLandingStreak + 1;
    NumberText::Set(*score, "+", points);
    PopupRestart::Show(*view);
}
