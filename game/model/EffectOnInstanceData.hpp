#pragma once

#include "engine/core/Vector3.hpp"
#include "engine/tween/Tweener.hpp"

// One course object's own tweens of a shared effect; the effect asset keeps no per-object state.
struct EffectOnInstanceData {
    Engine::Tweener<Engine::Vector3> moveTween;
    Engine::Tweener<Engine::Vector3> rotationTween;
};
