#pragma once

#include "engine/core/Component.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/tween/Sequence.hpp"

namespace Engine {
class CanvasGroup;
class TextLabel;
}  // namespace Engine
class LevelEndEndlessScoreSettings;

// The Endless result of the level end. On "Match Completed" (Endless only) it pays the score's
// coin bonus and raises the best score at once, counts the match, and prepares the sequence that
// shows the bonus and, for a new best, the record panel; "Level End View Opened" plays it after
// the authored delay and then sends "Level End Animation Ended".
class LevelEndEndlessResultUiManager : public Engine::Component {
public:
    // Authored.
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::TextLabel* scoreTextMesh = nullptr;
    Engine::CanvasGroup* bonusPanelCanvasGroup = nullptr;
    Engine::TextLabel* bonusScoreTextMesh = nullptr;
    Engine::CanvasGroup* newRecordCanvasGroup = nullptr;
    const LevelEndEndlessScoreSettings* scoreSettings = nullptr;

    Engine::Sequence endLevelSequence;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AnswerToMatchCompleted();
    void AnswerToLevelEndViewOpened();
    Engine::Routine ShowCo();

    Engine::CoroutineHandle showRoutine_;
};
