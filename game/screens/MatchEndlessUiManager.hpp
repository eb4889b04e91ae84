#pragma once

#include "engine/core/Component.hpp"

namespace Engine {
class CanvasGroup;
class TextLabel;
class View;
}  // namespace Engine

// The Endless HUD and the Endless score: every landing scores 1 plus the perfect-landing streak it
// reached (so perfect landings in a row score 2, 3, 4, 5, 6, then 6 each), kept in the game state's
// lastEndlessScore for the level end. Reset and shown at an Endless "Level Load", hidden at any other.
class MatchEndlessUiManager : public Engine::Component {
public:
    // Authored.
    Engine::CanvasGroup* canvasGroup = nullptr;
    // The HUD's view when it is laid out as one: shown and hidden through it.
    Engine::View* view = nullptr;
    Engine::TextLabel* currentScore = nullptr;

    int currentEndlessScoreValue = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AnswerToLevelLoad();
    void AnswerToLanding();
};
