#pragma once

namespace Engine {

class Collider;
struct Collision;

// Implemented by components that want contact notifications. After each fixed step the physics
// world calls, on every enabled component of an active object that implements it:
//   OnCollisionEnter - a solid contact of one of the object's colliders (or of the colliders of
//                      the rigid body on this object) has started;
//   OnTriggerEnter   - one of those colliders has started to overlap a trigger, or this
//                      object's trigger has started to overlap another collider.
// Disabled colliders and colliders of inactive objects take part in nothing.
class PhysicsCallbacks {
public:
    virtual ~PhysicsCallbacks() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
};

}  // namespace Engine
