/*
 * Builds one endless colour tween on the image at start and then only restarts or rewinds it,
 * driven by the view's show and hide signals or by playOnStart. The view and the image are each
 * optional: without a view, ExecuteAnimation has to be called from elsewhere.
 */
#include "game/ui/ColorLoopAnimationUiManager.hpp"

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/View.hpp"

void ColorLoopAnimationUiManager::Start() {
    defaultScale_ = transform().localScale();
    if (Engine::UiImage* target = image.get()) {
        animationTween_ =
            Engine::TweenManager::Instance()
                .To([target] { return target->color; },
                    [target](Engine::Color value) { target->color = value; }, targetColor, loopDuration)
                .SetLoops(-1, loopType)
                .SetEase(easeType)
                .SetDelay(startingDelay)
                .SetAutoKill(false)
                .SetTarget(*target);
    }
    if (Engine::View* shown = view.get()) {
        showConnection_ = shown->showStarted.Connect([this] { ExecuteAnimation(true); });
        hideConnection_ = shown->hideFinished.Connect([this] { ExecuteAnimation(false); });
        connected_ = true;
    }
    if (playOnStart) {
        ExecuteAnimation(true);
    }
}

void ColorLoopAnimationUiManager::ExecuteAnimation(bool enable) {
    if (enable) {
        animationTween_.Restart();
        return;
    }
    animationTween_.Rewind();
    // The tween touches only the colour; the scale is put back to what Start found.
    transform().SetLocalScale(defaultScale_);
}

void ColorLoopAnimationUiManager::OnDestroy() {
    animationTween_.Kill();
    if (connected_) {
        // The view is held weakly and may already be gone, in which case there is nothing to
        // disconnect from.
        if (Engine::View* shown = view.get()) {
            shown->showStarted.Disconnect(showConnection_);
            shown->hideFinished.Disconnect(hideConnection_);
        }
        connected_ = false;
    }
}
