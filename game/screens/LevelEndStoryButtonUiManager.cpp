/*
 * Keeps the Story buttons of the level end hidden while the result is being presented. A completed
 * match hides them, and the event closing the result animation shows them again if the match was a
 * Story one.
 */
#include "game/screens/LevelEndStoryButtonUiManager.hpp"

#include "game/match/GameplaySceneManager.hpp"
#include "game/model/SensibleData.hpp"
#include "game/utils/CanvasGroupExtension.hpp"

using VeltranUtils::Visibility;
using VeltranUtils::CanvasGroup::CanvasGroupExtension;

void LevelEndStoryButtonUiManager::Awake() {
    ListenTo<&LevelEndStoryButtonUiManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    ListenTo<&LevelEndStoryButtonUiManager::AnswerToLevelEndAnimationEnded>(GameEvent::LevelEndAnimationEnded,
                                                                            this);
}

void LevelEndStoryButtonUiManager::OnDestroy() {
    StopListeningTo<&LevelEndStoryButtonUiManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    StopListeningTo<&LevelEndStoryButtonUiManager::AnswerToLevelEndAnimationEnded>(
        GameEvent::LevelEndAnimationEnded, this);
}

// Runs for every game type, so buttons left visible by an earlier Story match don't remain over an
// Endless result.
void LevelEndStoryButtonUiManager::AnswerToMatchCompleted() {
    CanvasGroupExtension::SetStatus(canvasGroup, Visibility::Hidden);
}

void LevelEndStoryButtonUiManager::AnswerToLevelEndAnimationEnded() {
    // The event is also sent after an Endless result, where these buttons must stay hidden.
    if (SensibleDataBaseClass::instanceData()->General()->currentGameType == GameType::Story) {
        CanvasGroupExtension::SetStatus(canvasGroup, Visibility::Visible);
    }
}
