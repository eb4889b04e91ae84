/*
 * Builds and drives the move and rotation tweens of one body from shared settings.
 * InitializeEffect comes first, as it fills the tweens in the instance data that the other
 * operations use. The same two switches choose the parts in every method, so they must not change
 * while an instance is live.
 */
#include "game/model/ActiveObjectEffectScriptable.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "engine/tween/RigidbodyTweens.hpp"

namespace {

// Applies the settings common to both parts and returns the same tween, still to be started by the
// caller.
Engine::Tweener<Engine::Vector3>& Configure(Engine::Tweener<Engine::Vector3>& tween, const TweenData& data,
                                            const ActiveObjectEffectScriptable& effect) {
    // Without auto-kill a tween that has finished stays usable, so RestartEffect can run it again.
    tween.SetEase(data.ease).SetAutoKill(false);
    if (effect.inLoop) {
        // A loop count of -1 repeats without end.
        tween.SetLoops(-1, data.loopType);
    }
    if (effect.delayTime) {
        tween.SetDelay(effect.delayTimeValue);
    }
    return tween;
}

}  // namespace

void ActiveObjectEffectScriptable::InitializeEffect(Engine::Rigidbody& rigidbody,
                                                    EffectOnInstanceData& instance) const {
    const ActiveObjectTweenData& data = objectTweenData;
    if (data.moveEffect) {
        // The value is an offset from the current position, scaled per instance: from y 3, with
        // value y 2 and moveScale 0.5, the target is y 4.
        instance.moveTween = Engine::RigidbodyTweens::Move(
            rigidbody, rigidbody.position() + data.moveTweenData.value * instance.moveScale, data.duration);
        Configure(instance.moveTween, data.moveTweenData, *this).Play();
    }
    if (data.rotationEffect) {
        instance.rotationTween = Engine::RigidbodyTweens::Rotate(
            rigidbody, rigidbody.rotation().eulerAngles() + data.rotationTweenData.value, data.duration,
            Engine::RotateMode::Fast);
        Configure(instance.rotationTween, data.rotationTweenData, *this).Play();
    }
}

void ActiveObjectEffectScriptable::RestartEffect(Engine::Rigidbody& rigidbody,
                                                 EffectOnInstanceData& instance) const {
    const ActiveObjectTweenData& data = objectTweenData;
    if (data.moveEffect) {
        // Both ends are replaced, since the body may stand elsewhere by now and the old ends would
        // pull it back to its earlier place.
        const Engine::Vector3 start = rigidbody.position();
        instance.moveTween.ChangeValues(start, start + data.moveTweenData.value * instance.moveScale)
            .Restart(true);
    }
    if (data.rotationEffect) {
        const Engine::Vector3 start = rigidbody.rotation().eulerAngles();
        instance.rotationTween.ChangeValues(start, start + data.rotationTweenData.value).Restart(true);
    }
}

void ActiveObjectEffectScriptable::PauseEffect(EffectOnInstanceData& instance) const {
    if (objectTweenData.moveEffect) {
        instance.moveTween.Pause();
    }
    if (objectTweenData.rotationEffect) {
        instance.rotationTween.Pause();
    }
}

void ActiveObjectEffectScriptable::SetEffectTimeScale(EffectOnInstanceData& instance, float timeScale) const {
    if (objectTweenData.moveEffect) {
        instance.moveTween.SetTimeScale(timeScale);
    }
    if (objectTweenData.rotationEffect) {
        instance.rotationTween.SetTimeScale(timeScale);
    }
}

void ActiveObjectEffectScriptable::KillEffect(EffectOnInstanceData& instance) const {
    if (objectTweenData.moveEffect) {
        instance.moveTween.Kill(false);
    }
    if (objectTweenData.rotationEffect) {
        instance.rotationTween.Kill(false);
    }
}
