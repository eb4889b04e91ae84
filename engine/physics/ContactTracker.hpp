#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/physics/Collision.hpp"

class btCollisionDispatcher;
class btCollisionObject;

namespace Engine {

class Collider;
class Component;
class GameObject;
class PhysicsCallbacks;
class Rigidbody;

// Finds, after each step, the collider pairs whose contact started in that step and delivers
// them. Pairs are keyed by the colliders' ids, so the comparison with the previous step is a
// merge of sorted keys; every buffer is kept between steps, so steady state allocates nothing.
class ContactTracker {
public:
    // A manifold point within this distance is a touch; a pair that touched keeps touching while
    // its manifold has points at all (Bullet keeps them up to its breaking threshold), so a body
    // resting on another does not flicker in and out of contact.
    static constexpr float TouchDistance = 0.005f;

    ContactTracker();

    void Collect(btCollisionDispatcher& dispatcher);
    // Callbacks may change the world freely: the pairs are gathered first and each is checked
    // again before it is delivered.
    void Deliver();
    // After Collect: whether the two colliders (by id) touch in this step.
    bool IsTouching(std::uint32_t a, std::uint32_t b) const;
    void Clear();

private:
    struct Started {
        std::uint64_t key = 0;
        Weak<Collider> a;
        Weak<Collider> b;
        std::uint32_t idA = 0;
        std::uint32_t idB = 0;
        Vector3 velocityA;
        Vector3 velocityB;
        bool trigger = false;
    };
    struct PendingPoint {
        std::size_t pair = 0;
        Vector3 point;
        // Bullet's normal on B, pointing towards A.
        Vector3 normalOnB;
    };

    static std::uint64_t Key(std::uint32_t a, std::uint32_t b);
    static Collider* ColliderOf(const btCollisionObject& object, int childIndex);
    bool WasTouching(std::uint64_t key) const;
    // A pair may appear in two manifolds (a sweep's predictive one beside the usual one).
    std::size_t FindOrAddStarted(std::uint64_t key, Collider& a, Collider& b, bool trigger);
    bool StillTakesPart(const Collider& collider, std::uint32_t id) const;
    void DeliverSide(std::size_t pair, Collider& self, Collider& other, const Weak<Collider>& selfAlive,
                     const Weak<Collider>& otherAlive, Vector3 relativeVelocity, float normalSign);
    void DeliverTo(GameObject& object, const Collision* collision, Collider& self, Collider& other,
                   const Weak<Collider>& selfAlive, const Weak<Collider>& otherAlive);

    std::vector<std::uint64_t> previous_;
    std::vector<std::uint64_t> current_;
    std::vector<Started> started_;
    std::vector<PendingPoint> points_;
    std::vector<ContactPoint> contactScratch_;
    std::vector<Component*> componentScratch_;
    std::vector<Weak<Component>> targetScratch_;
    std::vector<PhysicsCallbacks*> callbackScratch_;
};

}  // namespace Engine
