#pragma once

#include "engine/core/Component.hpp"

namespace Engine {
class CanvasGroup;
}

// The buttons of the Story level end: hidden from "Match Completed", shown when "Level End
// Animation Ended" comes in a Story match.
class LevelEndStoryButtonUiManager : public Engine::Component {
public:
    // Authored.
    Engine::CanvasGroup* canvasGroup = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AnswerToMatchCompleted();
    void AnswerToLevelEndAnimationEnded();
};
