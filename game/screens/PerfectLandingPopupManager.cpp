/*
 * Ties one popup view to two match events: a perfect landing restarts it through PopupRestart, and
 * a match start hides it at once. The listeners are added in Awake and removed in OnDestroy with
 * the same pairs of event and method, so a change to one list needs the same change in the other.
 */
#include "game/screens/PerfectLandingPopupManager.hpp"

#include "engine/ui/UiImage.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/PopupRestart.hpp"

void PerfectLandingPopupManager::Awake() {
    ListenTo<&PerfectLandingPopupManager::AnswerToPerfectLanding>(GameEvent::PerfectLanding3, this);
    ListenTo<&PerfectLandingPopupManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
}

void PerfectLandingPopupManager::Start() {
    const auto found =
        spriteCollection.find(SensibleDataBaseClass::instanceData()->General()->systemLanguage);
    // A language with no entry leaves the image with the sprite it already has.
    if (found != spriteCollection.end()) {
        image->sprite = found->second;
    }
}

void PerfectLandingPopupManager::OnDestroy() {
    StopListeningTo<&PerfectLandingPopupManager::AnswerToPerfectLanding>(GameEvent::PerfectLanding3, this);
    StopListeningTo<&PerfectLandingPopupManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
}

void PerfectLandingPopupManager::AnswerToPerfectLanding() {
    PopupRestart::Show(*view);
}

void PerfectLandingPopupManager::AnswerToMatchStarted() {
    view->InstantHide();
}
