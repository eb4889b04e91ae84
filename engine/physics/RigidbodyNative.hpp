#pragma once

#include <btBulletDynamicsCommon.h>
#include <vector>

#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/physics/CallbackTargets.hpp"
#include "engine/physics/PhysicsHandle.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace Engine {

class Collider;
class PhysicsWorld;

// The world's side of a rigid body: a Bullet body whose shape is a compound of the solid
// colliders it owns, the settings Bullet does not keep, and the effects waiting for the step.
struct Rigidbody::Native {
    explicit Native(Rigidbody& owner);
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    bool IsDynamic() const { return !kinematic; }
    // Mass, inertia, flags and axis factors from the settings and the current compound.
    void ApplyMassProperties();
    // Places the body at once, with no motion between the old and the new pose.
    void Teleport(const btTransform& pose);

    btCompoundShape compound{false, 0};
    btRigidBody body;

    // Set while the body is enabled in a world.
    PhysicsWorld* world = nullptr;
    bool inWorld = false;
    PhysicsHandle handle;
    // Colliders this body owns, in the order they joined; solids match the compound's children.
    std::vector<Collider*> solids;
    std::vector<Collider*> triggers;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    bool kinematic = false;
    bool useGravity = true;
    bool detectCollisions = true;
    // Bodies tied together by forces outside Bullet (soft-body points) must not fall asleep
    // one by one: a sleeping one would ignore its springs.
    bool neverSleeps = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // A kinematic body keeps the velocity it had (and any set while kinematic) without moving
    // by it, and takes it up again when it turns dynamic.
    btVector3 heldVelocity{0, 0, 0};
    btVector3 heldAngularVelocity{0, 0, 0};

    // Effects accumulated for the next step, by force mode.
    btVector3 force{0, 0, 0};
    btVector3 acceleration{0, 0, 0};
    btVector3 impulse{0, 0, 0};
    btVector3 velocityChange{0, 0, 0};
    btVector3 torque{0, 0, 0};
    btVector3 angularAcceleration{0, 0, 0};
    btVector3 angularImpulse{0, 0, 0};
    btVector3 angularVelocityChange{0, 0, 0};

    bool hasTargetPosition = false;
    bool hasTargetRotation = false;
    btVector3 targetPosition{0, 0, 0};
    btQuaternion targetRotation = btQuaternion::getIdentity();
    // Moved to its target this step (kinematic) or simulated in it (dynamic, awake at its
    // start): the transform follows after the step.
    bool movedThisStep = false;

    // The transform pose last written (or seen): a different one means game code moved it.
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    Vector3 velocityBeforeStep;

    // What the last write of the rotation took and gave: the same basis under the same parent
    // rotation writes the local rotation it wrote then, so while those and the local rotation
    // stay as they were, the write is skipped and its result is the one kept here.
    struct WrittenTurn {
        bool valid = false;
        btMatrix3x3 basis;
        Quaternion parent;
        Quaternion local;
        Quaternion world;
    };
    WrittenTurn writtenTurn;

    CallbackTargets callbacks;
};

}  // namespace Engine
