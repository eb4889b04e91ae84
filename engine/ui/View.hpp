#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"

namespace Engine {

class CanvasGroup;
class RectTransform;

// A screen or panel that shows and hides with an animation: a fade of its CanvasGroup, a scale from
// scaleFrom and a move from moveFrom (canvas units off its place), any of them, played on real time
// (they go on while the game is paused). States: NotVisible, Showing, Visible, Hiding.
//
//   Show(instant)  activates the object and stops a running hide; ignored while Showing or Visible;
//                  refused (a warning) without any show animation unless instant. Then: Showing,
//                  showStarted and UiSystem::viewShown; after delay + duration, showFinished,
//                  Visible, and the automatic hide is scheduled when autoHideAfter > 0.
//   Hide(instant)  ignored while NotVisible or Hiding. Hiding, hideStarted and UiSystem::viewHidden;
//                  after the hide's duration + 0.05 s, hideFinished, NotVisible, and the object is
//                  deactivated when deactivateOnHide.
//   InstantHide()  no show / hide signals (a view still sends UiSystem::viewHidden): back to the start
//                  values, NotVisible.
//   Hide(delay)    hides after that many real seconds; CancelAutoHide() aborts it.
// While not Visible the group takes no presses. At Start the view does startBehaviour, unless it was
// shown before then.
class View : public Component {
public:
    enum class State { NotVisible, Showing, Visible, Hiding };
    enum class StartBehaviour { Nothing, Hide, HideThenShow };

    struct Animation {
        bool fade = true;
        bool scale = false;
        bool move = false;
        float delay = 0.0f;
        float duration = 0.25f;
        Ease ease = Ease::OutQuad;
    };

    Animation showAnimation;
    Animation hideAnimation{true, false, false, 0.0f, 0.2f, Ease::InQuad};
    Vector2 scaleFrom{0.8f, 0.8f};
    Vector2 moveFrom{0.0f, -200.0f};
    StartBehaviour startBehaviour = StartBehaviour::Hide;
    bool deactivateOnHide = false;
    // Seconds Visible before hiding itself; 0: stays.
    float autoHideAfter = 0.0f;

    Signal<> showStarted;
    Signal<> showFinished;
    Signal<> hideStarted;
    Signal<> hideFinished;

    State state() const { return state_; }
    bool IsVisible() const { return state_ == State::Visible; }

    virtual void Show(bool instant = false);
    void Hide(bool instant = false);
    void Hide(float delaySeconds);
    void InstantHide();
    void CancelAutoHide();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Popups send no global notification on an instant hide.
    virtual bool NotifiesInstantHide() const { return true; }
    // Starts the show now (popups wait a frame before calling it).
    void BeginShow(bool instant);

private:
    // The parts the view drives, found (or the canvas group added) on first need: a view may be shown
    // while its scene is still being built, before it has woken.
    void FindParts();
    static bool Animates(const Animation& animation) {
        return animation.fade || animation.scale || animation.move;
    }
    // progress: 0 hidden, 1 shown; the animation's channels that are on follow it.
    void Apply(float progress, const Animation& animation);
    void FinishShow();
    void FinishHide();
    void StopTweens();

    State state_ = State::NotVisible;
    bool asked_ = false;
    CanvasGroup* group_ = nullptr;
    RectTransform* rect_ = nullptr;
    Vector2 home_;
    float progress_ = 1.0f;
    Sequence running_;
    Sequence autoHide_;
};

}  // namespace Engine
