/*
 * Turns the settings kept beside a Bullet body into Bullet's mass, inertia, flags and axis
 * factors, and places the body without implied motion. The body starts with stand-by mass values,
 * so ApplyMassProperties has to run before they mean anything, and again after a change to the
 * mass, constraints, kinematic or neverSleeps settings or to the compound's children.
 */
#include "engine/physics/RigidbodyNative.hpp"

#include <algorithm>

namespace Engine {

namespace {

// Unity-like sleep: a body slower than this for Bullet's deactivation time goes to sleep.
constexpr float SleepLinearSpeed = 0.1f;
constexpr float SleepAngularSpeed = 0.1f;
// Bullet reads a mass of zero as immovable, so a dynamic body's mass is raised to at least this.
constexpr float MinimumMass = 1e-7f;
constexpr float Friction = 0.6f;

bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

btRigidBody::btRigidBodyConstructionInfo MakeInfo(btCollisionShape* shape) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, btVector3(1, 1, 1));
    info.m_friction = Friction;
    info.m_restitution = 0.0f;
    // Drag is applied by the world (velocity * (1 - drag * dt)); Bullet's own damping stays off.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    info.m_linearSleepingThreshold = SleepLinearSpeed;
    info.m_angularSleepingThreshold = SleepAngularSpeed;
    return info;
}

}  // namespace

// The compound is declared before the body, so it already exists when the body receives its
// address and outlives it on destruction.
Rigidbody::Native::Native(Rigidbody& owner) : body(MakeInfo(&compound)) {
    handle.body = &owner;
    body.setUserPointer(&handle);
    solids.reserve(static_cast<std::size_t>(ownedColliders));
    triggers.reserve(static_cast<std::size_t>(ownedColliders));
}

void Rigidbody::Native::ApplyMassProperties() {
    using C = RigidbodyConstraints;
    body.setLinearFactor(btVector3(Has(constraints, C::FreezePositionX) ? 0.0f : 1.0f,
                                   Has(constraints, C::FreezePositionY) ? 0.0f : 1.0f,
                                   Has(constraints, C::FreezePositionZ) ? 0.0f : 1.0f));
    body.setAngularFactor(btVector3(Has(constraints, C::FreezeRotationX) ? 0.0f : 1.0f,
                                    Has(constraints, C::FreezeRotationY) ? 0.0f : 1.0f,
                                    Has(constraints, C::FreezeRotationZ) ? 0.0f : 1.0f));
    if (kinematic) {
        // Zero mass gives zero inverse mass, so no impulse can move the body; setMassProps clears
        // that static state again once a positive mass is given.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Kinematic bodies must stay awake to wake what they push.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float m = std::max(mass, MinimumMass);
        // A mass of 3 gives 0.5 about each axis. An empty compound has no extent to derive inertia
        // from, so this value then stands.
        btVector3 inertia(m / 6.0f, m / 6.0f, m / 6.0f);  // a unit cube, for a body without colliders
        if (body.getCollisionShape() != &compound || compound.getNumChildShapes() > 0) {
            body.getCollisionShape()->calculateLocalInertia(m, inertia);
        }
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(m, inertia);
        if (neverSleeps) {
            // The forced call is needed in both branches: setActivationState ignores requests
            // while deactivation is disabled. A body that was merely asleep or active keeps its
            // state.
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0.0f);
        }
    }
    // setMassProps changes only the local inertia; this carries it into world axes at the current
    // orientation.
    body.updateInertiaTensor();
}

void Rigidbody::Native::Teleport(const btTransform& pose) {
    body.setCenterOfMassTransform(pose);
    // For a kinematic body the call above leaves the old pose here, and Bullet would derive a
    // velocity from the difference.
    body.setInterpolationWorldTransform(pose);
    if (!kinematic) {
        body.activate(true);
    }
}

}  // namespace Engine
