#pragma once

#include "engine/core/Component.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/tween/Tweener.hpp"
#include "game/screens/ButtonPress.hpp"

namespace Engine {
class CanvasGroup;
}

// The button that refuses the revive. It appears only a while after the game-over view opens
// (ShowDelay, then a FadeTime fade; it takes presses once the fade has ended), so a tap meant for
// the bird does not throw the revive away. Refusing in Story leaves the standard game-over view;
// in Endless it ends the match as completed, so the Endless result and its bonus follow.
class ReviveRefuseButtonManager : public Engine::Component {
public:
    static constexpr float ShowDelay = 1.0f;
    static constexpr float FadeTime = 0.5f;

    // Authored.
    Engine::Button* hitbox = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;

    Engine::Tweener<float> fadeTween;
    Engine::CoroutineHandle delayedRoutine;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AnswerToGameoverViewOpened();
    void StopDelayedShow();
    void AnswerToPress();
    Engine::Routine DelayedShowCo();

    ButtonPress press_;
};
