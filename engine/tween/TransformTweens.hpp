#pragma once

#include "engine/core/Transform.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenTypes.hpp"
#include "engine/tween/Tweener.hpp"

namespace Engine {

// Tweens of a Transform, made by the current Runtime's TweenManager. Each tween targets the
// transform's GameObject: once the object is destroyed the tween kills itself instead of
// writing to it. Like every tween, they wait for Play().
class TransformTweens {
public:
    // World position.
    static Tweener<Vector3> Move(Transform& transform, Vector3 end, float duration, bool snapping = false);
    static Tweener<Vector3> LocalMove(Transform& transform, Vector3 end, float duration,
                                      bool snapping = false);
    // One world axis; the other two follow whatever else moves the transform.
    static Tweener<Vector3> MoveX(Transform& transform, float endX, float duration, bool snapping = false);
    static Tweener<Vector3> MoveY(Transform& transform, float endY, float duration, bool snapping = false);
    // World rotation to Euler angles in degrees.
    static Tweener<Vector3> Rotate(Transform& transform, Vector3 endEulerAngles, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static Tweener<Vector3> LocalRotate(Transform& transform, Vector3 endEulerAngles, float duration,
                                        RotateMode mode = RotateMode::Fast);
    // Local scale.
    static Tweener<Vector3> Scale(Transform& transform, Vector3 end, float duration);
    static Tweener<Vector3> Scale(Transform& transform, float end, float duration);

    // Shakes the local rotation by up to `strength` degrees, `vibrato` direction changes a second,
    // and ends on the rotation it started from. Draws from the TweenManager's seeded generator.
    // An empty handle when duration <= 0.
    static Tween ShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    // Per-axis strength: each axis stays within its own component.
    static Tween ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
};

}  // namespace Engine
