#pragma once

#include "game/model/TweenData.hpp"

struct ActiveObjectTweenData {
    // Seconds of one pass of each tween.
    float duration = 0.0f;
    bool moveEffect = false;
    TweenData moveTweenData;
    bool rotationEffect = false;
    TweenData rotationTweenData;

    bool AtLeastOneEffectActive() const { return moveEffect || rotationEffect; }
};
