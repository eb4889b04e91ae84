/*
 * Creates tweens that read and write one property of a Transform. Each function builds a getter
 * and a setter around a pointer to the transform, passes them with the end value to the
 * TweenManager, and attaches the transform's GameObject as the tween's target. The axis moves
 * share MoveAxis and the two shakes share Shake, while the remaining tweens are built directly.
 * Nothing is moved by these functions themselves, since the getter and setter are only handed
 * over.
 */
#include "engine/tween/TransformTweens.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

namespace Engine {

namespace {

Tweener<Vector3> MoveAxis(Transform& transform, Vector3 end, AxisConstraint axis, float duration,
                          bool snapping) {
    // The lambdas outlive this call, so they capture a pointer by value; capturing the parameter
    // axis or transform through a local reference would tie them to this stack frame. The
    // Transform must stay alive for as long as they can be called.
    Transform* target = &transform;
    Tweener<Vector3> tween = TweenManager::Instance().ToWith<LinearPlugin<Vector3>>(
        [target] { return target->position(); }, [target](const Vector3& v) { target->SetPosition(v); }, end,
        duration, [axis](LinearPlugin<Vector3>& plugin) { plugin.SetAxis(axis); });
    return tween.SetSnapping(snapping).SetTarget(transform.gameObject());
}

Tween Shake(Transform& transform, const ShakePlugin::Settings& settings) {
    Transform* target = &transform;
    // The shake reads and writes the local rotation, so a parent that turns meanwhile still
    // carries the target along.
    Tween shake = TweenManager::Instance().ToShakeRotation(
        [target] { return target->localRotation(); },
        [target](const Quaternion& q) { target->SetLocalRotation(q); }, settings);
    return shake.SetTarget(transform.gameObject());
}

}  // namespace

Tweener<Vector3> TransformTweens::Move(Transform& transform, Vector3 end, float duration, bool snapping) {
    return MoveAxis(transform, end, AxisConstraint::None, duration, snapping);
}

Tweener<Vector3> TransformTweens::LocalMove(Transform& transform, Vector3 end, float duration,
                                            bool snapping) {
    // Getter and setter must use the same space: a start read locally but written as a world
    // position would make the target jump under a moved parent.
    Transform* target = &transform;
    Tweener<Vector3> tween = TweenManager::Instance().To(
        [target] { return target->localPosition(); },
        [target](const Vector3& v) { target->SetLocalPosition(v); }, end, duration);
    return tween.SetSnapping(snapping).SetTarget(transform.gameObject());
}

Tweener<Vector3> TransformTweens::MoveX(Transform& transform, float endX, float duration, bool snapping) {
    // The zeros are fillers and no destination; the constraint passed beside them names the axis
    // that counts.
    return MoveAxis(transform, {endX, 0.0f, 0.0f}, AxisConstraint::X, duration, snapping);
}

Tweener<Vector3> TransformTweens::MoveY(Transform& transform, float endY, float duration, bool snapping) {
    return MoveAxis(transform, {0.0f, endY, 0.0f}, AxisConstraint::Y, duration, snapping);
}

// The tween runs on quaternions, but its end is given in Euler degrees, hence the Vector3 handle.
// The mode decides the path: from 350 to 10 on one axis, Fast turns by 20 and FastBeyond360 by
// -340.
Tweener<Vector3> TransformTweens::Rotate(Transform& transform, Vector3 endEulerAngles, float duration,
                                         RotateMode mode) {
    Transform* target = &transform;
    Tweener<Vector3> tween = TweenManager::Instance().ToRotation(
        [target] { return target->rotation(); }, [target](const Quaternion& q) { target->SetRotation(q); },
        endEulerAngles, duration, mode);
    return tween.SetTarget(transform.gameObject());
}

// Same as Rotate but relative to the parent, with both the getter and the setter on the local
// rotation.
Tweener<Vector3> TransformTweens::LocalRotate(Transform& transform, Vector3 endEulerAngles, float duration,
                                              RotateMode mode) {
    Transform* target = &transform;
    Tweener<Vector3> tween = TweenManager::Instance().ToRotation(
        [target] { return target->localRotation(); },
        [target](const Quaternion& q) { target->SetLocalRotation(q); }, endEulerAngles, duration, mode);
    return tween.SetTarget(transform.gameObject());
}

Tweener<Vector3> TransformTweens::Scale(Transform& transform, Vector3 end, float duration) {
    Transform* target = &transform;
    Tweener<Vector3> tween =
        TweenManager::Instance().To([target] { return target->localScale(); },
                                    [target](const Vector3& v) { target->SetLocalScale(v); }, end, duration);
    return tween.SetTarget(transform.gameObject());
}

Tweener<Vector3> TransformTweens::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3{end, end, end}, duration);
}

Tween TransformTweens::ShakeRotation(Transform& transform, float duration, float strength, int vibrato,
                                     float randomness, bool fadeOut) {
    ShakePlugin::Settings settings;
    settings.duration = duration;
    // With vectorStrength left false, ShakePlugin::Build takes the x component alone as the
    // strength and applies no cap per axis.
    settings.strength = {strength, strength, strength};
    settings.vibrato = vibrato;
    settings.randomness = randomness;
    settings.fadeOut = fadeOut;
    return Shake(transform, settings);
}

Tween TransformTweens::ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato,
                                     float randomness, bool fadeOut) {
    ShakePlugin::Settings settings;
    settings.duration = duration;
    settings.strength = strength;
    // Makes Build use the length of the vector as the strength and cap each axis at its own
    // component. Equal components are thus not the same as the single number: 90 on each axis
    // gives a strength of about 156, capped at 90 per axis.
    settings.vectorStrength = true;
    settings.vibrato = vibrato;
    settings.randomness = randomness;
    settings.fadeOut = fadeOut;
    return Shake(transform, settings);
}

}  // namespace Engine
