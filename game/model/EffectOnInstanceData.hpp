#pragma once

#include "engine/core/Vector3.hpp"
#include "engine/tween/Tweener.hpp"

// One course object's own tweens of a shared effect; the effect asset keeps no per-object state.
struct EffectOnInstanceData {
    Engine::Tweener<Engine::Vector3> moveTween;
    Engine::Tweener<Engine::Vector3> rotationTween;
    // This object's share of the authored move: 1 runs it as authored, less shortens it along its
    // own direction (an obstacle held under the ceiling).
    float moveScale = 1.0f;
};
