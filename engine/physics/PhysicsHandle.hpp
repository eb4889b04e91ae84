#pragma once

namespace Engine {

class Collider;
class Rigidbody;

// What a Bullet collision object stands for (its user pointer): a rigid body's compound, or a
// loose collider - a static one or a trigger, which may ride on a body.
struct PhysicsHandle {
    Rigidbody* body = nullptr;
    Collider* collider = nullptr;
    // Objects that share a non-zero group never touch.
    int ignoreGroup = 0;
};

}  // namespace Engine
