#pragma once

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.hpp"
#include "engine/physics/CollisionFilter.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PresizedBroadphase.hpp"
#include "engine/physics/PresizedDispatcher.hpp"
#include "engine/physics/PresizedDynamicsWorld.hpp"
#include "engine/physics/PresizedPairCache.hpp"
#include "engine/physics/PresizedSolver.hpp"

namespace Engine {

class Collider;
class PhysicsStepListener;
class Rigidbody;
class Transform;

// The Bullet world and the registry of what is in it. Components register themselves when they
// are enabled and leave when disabled; the world keeps them in registration order, which with
// Bullet's single-threaded solver makes every run repeat exactly.
struct PhysicsWorld::Native {
    Native();
    ~Native();
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Size, centre, trigger flag or ignore group changed.
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // The body is going away: its colliders join the next body up, or stand alone.
    void ReleaseColliders(Rigidbody& body);
    // Rebuilds the compound, mass and triggers of the body, and puts it back if it is enabled.
    void RebuildBody(Rigidbody& body);

    void AddListener(PhysicsStepListener& listener);
    void RemoveListener(PhysicsStepListener& listener);

    bool IsTouching(const Collider& a, const Collider& b) const;

    // The parts of one fixed step, in order.
    void PrepareBodies();
    void SyncColliders();
    void ApplyForces(float deltaTime);
    void FinishStep();
    void WritePoses();

    btDefaultCollisionConfiguration configuration;
    PresizedDispatcher dispatcher{&configuration};
    PresizedPairCache pairs;
    PresizedBroadphase broadphase{&pairs};
    PresizedSolver solver;
    CollisionFilter filter;
    PresizedDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Enabled bodies and colliders, in the order they were enabled.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    // Enabled colliders without a body.
    std::vector<Collider*> looseColliders;
    std::vector<PhysicsStepListener*> listeners;
    std::vector<Rigidbody*> rebuildScratch;
    ContactTracker contacts;
    std::uint32_t lastColliderId = 0;

private:
    static Rigidbody* FindOwner(const Collider& collider, const Rigidbody* excluded);
    static btTransform OffsetInBody(const Transform& bodyTransform, const Collider& collider);
    static btTransform LoosePose(const Collider& collider);
    void AttachToBody(Collider& collider, Rigidbody& body);
    // Takes the collider out of its body or out of the loose list, id kept.
    void Detach(Collider& collider);
    void InsertBody(Rigidbody& body);
    void WithdrawBody(Rigidbody& body);
    void RebuildLoose(Collider& collider);
    void WithdrawLoose(Collider& collider);
    void SyncBodyColliders(Rigidbody& body);
};

}  // namespace Engine
