#pragma once

#include "engine/core/Component.hpp"
#include "game/screens/ButtonPress.hpp"

namespace Engine {
class CanvasGroup;
class TextLabel;
}  // namespace Engine

// The coin-multiplier offer of the level end: after the result's animation of a match that paid a
// bonus, it offers to triple (Story) or double (Endless) the coins won. The reward is granted on
// the press itself (the rewarded video is not played on the desktop); the offer then hides.
class DoubleCoinsButtonManager : public Engine::Component {
public:
    // Authored.
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::Button* hitbox = nullptr;
    Engine::TextLabel* title = nullptr;
    Engine::TextLabel* multi = nullptr;
    // The factor of the current offer: 0 (none), 2 or 3.
    int multiplier = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AnswerToMatchCompleted();
    void AnswerToLevelEndAnimationEnded();
    void AnswerToPress();

    ButtonPress press_;
};
