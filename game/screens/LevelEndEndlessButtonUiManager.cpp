/*
 * Keeps the Endless buttons of the level end out of sight until the result animation is over.
 * Completing a match hides them, and the end of the animation brings them back if the match was
 * Endless.
 */
#include "game/screens/LevelEndEndlessButtonUiManager.hpp"

#include "game/match/GameplaySceneManager.hpp"
#include "game/model/SensibleData.hpp"
#include "game/utils/CanvasGroupExtension.hpp"

using VeltranUtils::Visibility;
using VeltranUtils::CanvasGroup::CanvasGroupExtension;

void LevelEndEndlessButtonUiManager::Awake() {
    ListenTo<&LevelEndEndlessButtonUiManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    ListenTo<&LevelEndEndlessButtonUiManager::AnswerToLevelEndAnimationEnded>(
        GameEvent::LevelEndAnimationEnded, this);
}

void LevelEndEndlessButtonUiManager::OnDestroy() {
    StopListeningTo<&LevelEndEndlessButtonUiManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    StopListeningTo<&LevelEndEndlessButtonUiManager::AnswerToLevelEndAnimationEnded>(
        GameEvent::LevelEndAnimationEnded, this);
}

// Hides without checking the game type, so the buttons also stay away after a Story match.
void LevelEndEndlessButtonUiManager::AnswerToMatchCompleted() {
    CanvasGroupExtension::SetStatus(canvasGroup, Visibility::Hidden);
}

void LevelEndEndlessButtonUiManager::AnswerToLevelEndAnimationEnded() {
    // The Story buttons answer the same event, so this check decides which set appears.
    if (SensibleDataBaseClass::instanceData()->General()->currentGameType == GameType::Endless) {
        CanvasGroupExtension::SetStatus(canvasGroup, Visibility::Visible);
    }
}
