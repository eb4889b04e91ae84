/*
 * Runs the Endless score and its panel from three game events. A level load resets the score and
 * shows the panel, or hides it in other game types; both kinds of landing then share one handler
 * that adds to the score. The component's value is copied to the game state at each change, so the
 * two stay equal during an Endless match.
 */
#include "game/screens/MatchEndlessUiManager.hpp"

#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/HudPanel.hpp"
#include "game/screens/NumberText.hpp"
#include "game/utils/SaturatingAdd.hpp"

namespace {

bool InEndless() {
    return SensibleDataBaseClass::instanceData()->General()->currentGameType == GameType::Endless;
}

}  // namespace

void MatchEndlessUiManager::Awake() {
    ListenTo<&MatchEndlessUiManager::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    ListenTo<&MatchEndlessUiManager::AnswerToLanding>(GameEvent::NormalLanding3, this);
    ListenTo<&MatchEndlessUiManager::AnswerToLanding>(GameEvent::PerfectLanding3, this);
}

void MatchEndlessUiManager::OnDestroy() {
    StopListeningTo<&MatchEndlessUiManager::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    StopListeningTo<&MatchEndlessUiManager::AnswerToLanding>(GameEvent::NormalLanding3, this);
    StopListeningTo<&MatchEndlessUiManager::AnswerToLanding>(GameEvent::PerfectLanding3, this);
}

// Outside Endless only the panel changes; the last Endless score in the game state is kept.
void MatchEndlessUiManager::AnswerToLevelLoad() {
    if (!InEndless()) {
        HudPanel::Set(canvasGroup, view, false);
        return;
    }
    currentEndlessScoreValue = 0;
    GameplaySceneManager::sensibleDataOnClientSettings()->lastEndlessScore = 0;
    NumberText::Set(*currentScore, {}, 0);
    HudPanel::Set(canvasGroup, view, true);
}

void MatchEndlessUiManager::AnswerToLanding() {
    if (!InEndless()) {
        return;
    }
    SensibleDataOnClientSettings& state = *GameplaySceneManager::sensibleDataOnClientSettings();
    // The streak must already include this landing when the event arrives: a streak of 0 adds 1, a
    // streak of 3 adds 4.
    AddSaturating(currentEndlessScoreValue, state.currentPerfectLandingStreak + 1);
    state.lastEndlessScore = currentEndlessScoreValue;
    NumberText::Set(*currentScore, {}, currentEndlessScoreValue);
}
