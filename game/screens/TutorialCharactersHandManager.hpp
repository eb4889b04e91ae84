#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenTypes.hpp"
#include "engine/tween/Tweener.hpp"

namespace Engine {
class UiImage;
class View;
}  // namespace Engine

// The pulsing hand of the characters view: it points at the offered character when the player
// comes from the character offer's characters button, and stays hidden when the view is opened
// from the menu.
class TutorialCharactersHandManager : public Engine::Component {
public:
    // Authored.
    Engine::Weak<Engine::View> view;
    Engine::Weak<Engine::UiImage> image;
    float scaleMultiplier = 1.0f;
    float loopDuration = 1.0f;
    float startingDelay = 0.0f;
    Engine::LoopType loopType = Engine::LoopType::Yoyo;
    Engine::Ease easeType = Engine::Ease::InOutSine;

    Engine::Tweener<Engine::Vector3> animationTween;
    Engine::Vector3 defaultScale;

    // The view starts showing: the hand shows when the offer sent the player here.
    void AnswerToViewShowing();
    void ShowHand();
    void HideHand();

    bool handShown() const;

protected:
    // The builder sets the authored values after adding the component: the tween is made here.
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Signal<>::Id showConnection_{};
    Engine::Signal<>::Id hideConnection_{};
    bool connected_ = false;
};
