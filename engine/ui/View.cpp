/*
 * Moves a view between hidden and shown by animating one number, progress_, which Apply turns into
 * alpha, scale and position. A show or hide sets the state, emits its start signals, then either
 * finishes at once or leaves the rest to a sequence whose last callback calls FinishShow or
 * FinishHide. running_ holds that animation and autoHide_ a separate countdown, so one can be
 * cancelled without the other. FindParts must run before the group, rect or home position is used,
 * so showing and hiding call it themselves.
 */
#include "engine/ui/View.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Engine {

namespace {

// A hide's last callback waits this long after its animation, so the last frame of it is seen.
constexpr float kHideSettle = 0.05f;

}  // namespace

void View::Awake() {
    FindParts();
}

// group_ doubles as the "already found" mark, so home_ is read once, before Apply first moves the
// rect; reading it mid-animation would make the offset position the new home.
void View::FindParts() {
    if (group_ != nullptr) {
        return;
    }
    rect_ = &RectTransform::Of(gameObject());
    group_ = GetComponent<CanvasGroup>();
    if (group_ == nullptr) {
        group_ = &gameObject().AddComponent<CanvasGroup>();
    }
    home_ = rect_->anchoredPosition();
}

// asked_ covers a view that was shown and hidden again before this ran: its state is back at
// NotVisible, yet startBehaviour must not apply.
void View::Start() {
    // A view shown or hidden before its first frame keeps what it was asked for.
    if (state_ != State::NotVisible || asked_) {
        return;
    }
    switch (startBehaviour) {
        case StartBehaviour::Nothing:
            state_ = State::Visible;
            break;
        case StartBehaviour::Hide:
            InstantHide();
            break;
        case StartBehaviour::HideThenShow:
            InstantHide();
            Show();
            break;
    }
}

// The sequences' callbacks hold a bare pointer to this view, so both sequences are killed before
// it goes.
void View::OnDestroy() {
    StopTweens();
    CancelAutoHide();
}

void View::StopTweens() {
    running_.Kill();
    running_ = Sequence();
}

void View::Apply(float progress, const Animation& animation) {
    progress_ = progress;
    if (animation.fade) {
        group_->SetAlpha(progress);
    }
    if (animation.scale) {
        const Vector2 scale = Vector2::LerpUnclamped(scaleFrom, Vector2::one(), progress);
        transform().SetLocalScale({scale.x, scale.y, 1.0f});
    }
    if (animation.move) {
        // With moveFrom (0, -200), progress 0.25 puts the view at home_ + (0, -150), and 1 exactly
        // at home_.
        rect_->SetAnchoredPosition(home_ + moveFrom * (1.0f - progress));
    }
}

void View::Show(bool instant) {
    BeginShow(instant);
}

void View::BeginShow(bool instant) {
    gameObject().SetActive(true);
    FindParts();
    asked_ = true;
    // Resetting the state lets the show pass the check below; the interrupted hide never emits
    // hideFinished.
    if (state_ == State::Hiding) {
        StopTweens();
        state_ = State::NotVisible;
    }
    if (state_ == State::Showing || state_ == State::Visible) {
        return;
    }
    if (!instant && !Animates(showAnimation)) {
        Log::Warning(
            std::string("View ").append(gameObject().name()).append(" has no show animation to play"));
        return;
    }
    CancelAutoHide();
    state_ = State::Showing;
    // Raycasts are blocked from the start but controls wait for FinishShow, so presses during the
    // animation land on the view and do nothing.
    group_->SetBlocksRaycasts(true);
    group_->SetInteractable(false);
    showStarted.Emit();
    UiSystem::Current().viewShown.Emit(*this);
    if (instant) {
        Apply(1.0f, showAnimation);
        FinishShow();
        return;
    }
    // Puts the start look on at once, so it holds through the delay and the tween's getter reads
    // 0.
    Apply(0.0f, showAnimation);
    View* self = this;
    Tween animation = TweenManager::Instance()
                          .To([self] { return self->progress_; },
                              [self](const float& value) { self->Apply(value, self->showAnimation); }, 1.0f,
                              showAnimation.duration)
                          .SetEase(showAnimation.ease);
    running_ = TweenManager::Instance().CreateSequence();
    running_.AppendInterval(showAnimation.delay)
        .Append(animation)
        .AppendCallback([self] { self->FinishShow(); })
        .SetUpdate(true)
        .SetTarget(*this)
        .Play();
}

void View::FinishShow() {
    running_ = Sequence();
    state_ = State::Visible;
    group_->SetInteractable(true);
    showFinished.Emit();
    // The state is tested again because a showFinished listener may already have hidden the view.
    if (autoHideAfter > 0.0f && state_ == State::Visible) {
        // The float argument selects the delayed overload; a bool would start hiding now.
        Hide(autoHideAfter);
    }
}

void View::Hide(bool instant) {
    if (state_ == State::NotVisible || state_ == State::Hiding) {
        return;
    }
    FindParts();
    CancelAutoHide();
    StopTweens();
    state_ = State::Hiding;
    group_->SetInteractable(false);
    hideStarted.Emit();
    UiSystem::Current().viewHidden.Emit(*this);
    if (instant) {
        Apply(0.0f, hideAnimation);
        FinishHide();
        return;
    }
    // Nothing resets progress_ here, so a hide that cuts a show at 0.6 runs from 0.6 down to 0.
    View* self = this;
    Tween animation = TweenManager::Instance()
                          .To([self] { return self->progress_; },
                              [self](const float& value) { self->Apply(value, self->hideAnimation); }, 0.0f,
                              hideAnimation.duration)
                          .SetEase(hideAnimation.ease);
    running_ = TweenManager::Instance().CreateSequence();
    running_.AppendInterval(hideAnimation.delay)
        .Append(animation)
        .AppendInterval(kHideSettle)
        .AppendCallback([self] { self->FinishHide(); })
        .SetUpdate(true)
        .SetTarget(*this)
        .Play();
}

void View::FinishHide() {
    running_ = Sequence();
    state_ = State::NotVisible;
    group_->SetBlocksRaycasts(false);
    hideFinished.Emit();
    if (deactivateOnHide) {
        gameObject().SetActive(false);
    }
}

// A new delay replaces the pending one, so at most one countdown runs.
void View::Hide(float delaySeconds) {
    CancelAutoHide();
    View* self = this;
    autoHide_ = TweenManager::Instance().CreateSequence();
    autoHide_.AppendInterval(delaySeconds)
        .AppendCallback([self] { self->Hide(false); })
        .SetUpdate(true)
        .SetTarget(*this)
        .Play();
}

void View::CancelAutoHide() {
    autoHide_.Kill();
    autoHide_ = Sequence();
}

void View::InstantHide() {
    FindParts();
    CancelAutoHide();
    StopTweens();
    // The two animations may drive different channels, so both go to progress 0.
    Apply(0.0f, showAnimation);
    Apply(0.0f, hideAnimation);
    state_ = State::NotVisible;
    group_->SetInteractable(false);
    group_->SetBlocksRaycasts(false);
    if (NotifiesInstantHide()) {
        UiSystem::Current().viewHidden.Emit(*this);
    }
}

}  // namespace Engine
