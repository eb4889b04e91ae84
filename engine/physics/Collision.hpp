#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Vector3.hpp"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards this one (the push this side receives).
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives: the other side of a solid contact that has just started, and
// the contact points of the step in which it started. Valid only during the callback.
struct Collision {
    // The other side's body object, or its collider's object when it has no body.
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The other side's velocity minus this side's, as they were when the step began.
    Vector3 relativeVelocity;
    const std::vector<ContactPoint>* contacts = nullptr;

    std::size_t contactCount() const { return contacts != nullptr ? contacts->size() : 0; }
    const ContactPoint& GetContact(std::size_t index) const { return contacts->at(index); }
};

}  // namespace Engine
