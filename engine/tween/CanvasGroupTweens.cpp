/*
 * Reads and writes the group's alpha through lambdas holding a raw pointer; SetTarget ties the
 * tween to the group those lambdas dereference.
 */
#include "engine/tween/CanvasGroupTweens.hpp"

#include "engine/tween/TweenManager.hpp"

namespace Engine {

Tweener<float> CanvasGroupTweens::Fade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* target = &group;
    Tweener<float> tween = TweenManager::Instance().To(
        [target] { return target->alpha(); }, [target](const float& alpha) { target->SetAlpha(alpha); },
        endAlpha, duration);
    return tween.SetTarget(group);
}

}  // namespace Engine
