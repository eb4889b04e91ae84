#pragma once

#include "engine/core/Color.hpp"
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

// Makes an image cycle towards targetColor and back (by loopType) while a view is shown, starting
// startingDelay after the view starts showing; once the view has hidden the image has its
// authored colour again.
class ColorLoopAnimationUiManager : public Engine::Component {
public:
    // Authored.
    Engine::Weak<Engine::View> view;
    Engine::Weak<Engine::UiImage> image;
    Engine::Color targetColor = Engine::Color::white();
    float loopDuration = 1.0f;
    float startingDelay = 0.0f;
    Engine::LoopType loopType = Engine::LoopType::Yoyo;
    Engine::Ease easeType = Engine::Ease::InOutSine;
    bool playOnStart = false;

    // true restarts the loop (its delay included), false rewinds it to the authored colour.
    void ExecuteAnimation(bool enable);

    const Engine::Tweener<Engine::Color>& animationTween() const { return animationTween_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Tweener<Engine::Color> animationTween_;
    Engine::Vector3 defaultScale_ = Engine::Vector3::one();
    Engine::Signal<>::Id showConnection_{};
    Engine::Signal<>::Id hideConnection_{};
    bool connected_ = false;
};
