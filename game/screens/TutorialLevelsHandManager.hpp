#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenTypes.hpp"

namespace Engine {
class PageScrollView;
class UiImage;
class View;
}  // namespace Engine

// The pulsing hand of the levels view: it points at the third world's unlock while the player,
// sent to the levels view because the next world is not bought, looks at that page and can pay
// for it. It goes once three worlds are bought. Hiding it with the view or a purchase also clears
// the game state's onLevelsFromPlayNextLevel.
class TutorialLevelsHandManager : public Engine::Component {
public:
    // The world whose purchase the hand shows, and the bought worlds past which it is not needed.
    static constexpr int handWorld = 2;
    static constexpr int worldsBoughtWithoutHand = 3;

    // Authored.
    Engine::Weak<Engine::View> view;
    Engine::Weak<Engine::UiImage> image;
    Engine::Weak<Engine::PageScrollView> pageScrollView;
    float scaleMultiplier = 1.0f;
    float loopDuration = 1.0f;
    float startingDelay = 0.0f;
    Engine::LoopType loopType = Engine::LoopType::Yoyo;
    Engine::Ease easeType = Engine::Ease::InOutSine;

    // Shows the hand when every condition holds, hides it otherwise (the flag is left alone).
    void Evaluate();
    void ShowHand();
    void HideHand();
    // The view has hidden or a world was bought: the flag is cleared, then the hand hidden.
    void HideWithFlag();

    bool shown() const { return shown_; }
    const Engine::Tween& animationTween() const { return animationTween_; }
    Engine::Vector3 defaultScale() const { return defaultScale_; }

protected:
    // The authored values are read here: a builder sets them after adding the component.
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Tween animationTween_;
    Engine::Vector3 defaultScale_ = Engine::Vector3::one();
    Engine::Signal<>::Id showConnection_{};
    Engine::Signal<>::Id hideConnection_{};
    Engine::Signal<int>::Id pageConnection_{};
    bool connected_ = false;
    bool listening_ = false;
    bool shown_ = false;
};
