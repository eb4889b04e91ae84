/*
 * Builds tweens that read a body's pose and hand each new value to its Move calls. The lambdas
 * keep a raw pointer to the body, while the tween's target is its GameObject, so the tween's life
 * follows the object.
 */
#include "engine/tween/RigidbodyTweens.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/tween/TweenManager.hpp"

namespace Engine {

Tweener<Vector3> RigidbodyTweens::Move(Rigidbody& body, Vector3 end, float duration, bool snapping) {
    Rigidbody* target = &body;
    Tweener<Vector3> tween =
        TweenManager::Instance().To([target] { return target->position(); },
                                    [target](const Vector3& v) { target->MovePosition(v); }, end, duration);
    return tween.SetUpdate(UpdateType::Fixed).SetSnapping(snapping).SetTarget(body.gameObject());
}

Tweener<Vector3> RigidbodyTweens::Rotate(Rigidbody& body, Vector3 endEulerAngles, float duration,
                                         RotateMode mode) {
    Rigidbody* target = &body;
    Tweener<Vector3> tween = TweenManager::Instance().ToRotation(
        [target] { return target->rotation(); }, [target](const Quaternion& q) { target->MoveRotation(q); },
        endEulerAngles, duration, mode);
    return tween.SetUpdate(UpdateType::Fixed).SetTarget(body.gameObject());
}

void RigidbodyTweens::Prewarm(std::size_t idle) {
    TweenManager& manager = TweenManager::Instance();
    // The pool type must be the plugin that To picks for a Vector3 getter; going through PluginFor
    // keeps the two in step if that mapping changes.
    manager.Prewarm<PluginFor<Vector3>::type>(idle);
    manager.Prewarm<RotationPlugin>(idle);
}

}  // namespace Engine
