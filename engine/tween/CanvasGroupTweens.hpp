#pragma once

#include "engine/tween/Tweener.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace Engine {

// Tweens of a CanvasGroup, made by the current Runtime's TweenManager; a tween dies with its
// group. Like every tween, they wait for Play().
class CanvasGroupTweens {
public:
    // The group's own alpha, 0 (transparent) to 1.
    static Tweener<float> Fade(CanvasGroup& group, float endAlpha, float duration);
};

}  // namespace Engine
