#pragma once

#include <cstddef>

#include "engine/core/Vector3.hpp"
#include "engine/tween/TweenTypes.hpp"
#include "engine/tween/Tweener.hpp"

namespace Engine {

class Rigidbody;

// Tweens of a rigid body's pose, made by the current Runtime's TweenManager. They read the
// body's position or rotation and write through MovePosition / MoveRotation in the fixed update,
// so a kinematic body moves at the physics rate and pushes what it meets. Snapping is off by
// default. Each tween targets the body's GameObject and kills itself once the object is gone.
// Like every tween, they wait for Play().
class RigidbodyTweens {
public:
    static Tweener<Vector3> Move(Rigidbody& body, Vector3 end, float duration, bool snapping = false);
    // World rotation to Euler angles in degrees.
    static Tweener<Vector3> Rotate(Rigidbody& body, Vector3 endEulerAngles, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // Keeps at least idle move and rotation tweens pooled, for bodies that start theirs in a match.
    static void Prewarm(std::size_t idle);
};

}  // namespace Engine
