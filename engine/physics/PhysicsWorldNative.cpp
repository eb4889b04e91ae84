/*
 * Mirrors the engine's colliders and rigid bodies in Bullet's world and carries poses, velocities
 * and forces across each step. A collider belongs to the nearest body at or above it or is loose:
 * a body's solids become children of its compound shape, while its triggers and the loose
 * colliders have collision objects of their own. Changes of shape or ownership go through
 * RebuildBody or RebuildLoose, which take the object out of the world, rebuild it and put it back.
 * In a step, PrepareBodies, SyncColliders and ApplyForces run in that order before Bullet, then
 * FinishStep and WritePoses.
 */
#include "engine/physics/PhysicsWorldNative.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/ColliderNative.hpp"
#include "engine/physics/PhysicsStepListener.hpp"
#include "engine/physics/RigidbodyNative.hpp"

namespace Engine {

namespace {

// Keeps the order of the rest, which matters for solids, and does nothing when the item is absent,
// so callers may try both solids and triggers.
template <class T>
void Erase(std::vector<T*>& list, const T* item) {
    std::erase(list, item);
}

int BodyGroup(const Rigidbody::Native& body) {
    return body.kinematic ? CollisionFilter::KinematicSolid : CollisionFilter::DynamicSolid;
}

int TriggerGroup(const Rigidbody::Native* body) {
    return body != nullptr && !body->kinematic ? CollisionFilter::DynamicTrigger
                                               : CollisionFilter::StaticTrigger;
}

// The radius of the largest sphere that fits in every solid: motion beyond it in one step is
// swept (continuous collision), so fast bodies neither tunnel nor sink deep into what they hit.
float InnerRadius(const std::vector<Collider*>& solids) {
    float radius = 0.0f;
    bool first = true;
    for (const Collider* solid : solids) {
        const btCollisionShape& shape = *solid->native().shape;
        float inner = 0.0f;
        if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            inner = half[half.minAxis()];
        } else if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            inner = static_cast<const btSphereShape&>(shape).getRadius();
        } else {
            // Whatever is neither box nor sphere is read as a capsule, so a new shape kind needs a
            // branch of its own here.
            inner = static_cast<const btCapsuleShape&>(shape).getRadius();
        }
        // The flag keeps the initial 0 out of the minimum; with no solids that 0 is the result.
        radius = first ? inner : std::min(radius, inner);
        first = false;
    }
    return radius;
}

// The ignore group of a compound: the one all its solids share, else none.
int CommonIgnoreGroup(const std::vector<Collider*>& solids) {
    if (solids.empty()) {
        return 0;
    }
    const int group = solids.front()->ignoreGroup();
    for (const Collider* solid : solids) {
        if (solid->ignoreGroup() != group) {
            // Groups 3, 3 and 5 give 0, since the compound has a single handle and 3 would also
            // keep the third solid's contacts away.
            return 0;
        }
    }
    return group;
}

}  // namespace

PhysicsWorld::Native::Native() {
    world.setGravity(btVector3(0, 0, 0));  // applied by the world itself, per body (useGravity)
    // Bullet asks an installed callback instead of making its own group and mask test, which is
    // why CollisionFilter makes that test itself.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    bodies.reserve(64);
    colliders.reserve(64);
    looseColliders.reserve(64);
}

PhysicsWorld::Native::~Native() {
    // Objects normally leave before the world ends; whatever is left is unhooked.
    for (Rigidbody* body : bodies) {
        WithdrawBody(*body);
        body->native().world = nullptr;
    }
    for (Collider* collider : colliders) {
        WithdrawLoose(*collider);
        collider->native().world = nullptr;
        collider->native().body = nullptr;
    }
}

// Starts at the collider's own object and climbs, so the nearest body wins. It does not ask
// whether that body is in the world. ReleaseColliders passes the body being left as excluded,
// because its component can still be found on the object.
Rigidbody* PhysicsWorld::Native::FindOwner(const Collider& collider, const Rigidbody* excluded) {
    for (const Transform* up = &collider.transform(); up != nullptr; up = up->parent()) {
        Rigidbody* body = up->gameObject().GetComponent<Rigidbody>();
        if (body != nullptr && body != excluded) {
            return body;
        }
    }
    return nullptr;
}

btTransform PhysicsWorld::Native::OffsetInBody(const Transform& bodyTransform, const Collider& collider) {
    // Composed from local values up to the body, so a child that does not move relative to its
    // body gives the same offset bit for bit, step after step.
    Vector3 position = collider.center();
    Quaternion rotation = Quaternion::identity();
    for (const Transform* node = &collider.transform(); node != nullptr && node != &bodyTransform;
         node = node->parent()) {
        position =
            node->localPosition() + node->localRotation() * Vector3::Scale(node->localScale(), position);
        rotation = node->localRotation() * rotation;
    }
    // Bullet's pose has no scale, so the body's own is multiplied in here: a centre of (1, 0, 0)
    // on an unrotated child with local scale 2 and local position (0, 3, 0) gives (2, 3, 0), and a
    // body scale of 2 makes that (4, 6, 0).
    return ToBullet(Vector3::Scale(bodyTransform.lossyScale(), position), rotation);
}

btTransform PhysicsWorld::Native::LoosePose(const Collider& collider) {
    const Transform& transform = collider.transform();
    const Quaternion rotation = transform.rotation();
    // The centre is in local units: at scale 2, a centre of (0, 0.5, 0) lies 1 unit from the
    // transform's position.
    const Vector3 offset = rotation * Vector3::Scale(transform.lossyScale(), collider.center());
    return ToBullet(transform.position() + offset, rotation);
}

void PhysicsWorld::Native::AddCollider(Collider& collider) {
    Collider::Native& native = collider.native();
    native.id = ++lastColliderId;
    colliders.push_back(&collider);
    if (Rigidbody* body = FindOwner(collider, nullptr)) {
        AttachToBody(collider, *body);
    } else {
        looseColliders.push_back(&collider);
        RebuildLoose(collider);
    }
}

void PhysicsWorld::Native::RemoveCollider(Collider& collider) {
    Erase(colliders, &collider);
    Detach(collider);
    collider.native().world = nullptr;
}

void PhysicsWorld::Native::ColliderChanged(Collider& collider) {
    if (Rigidbody* body = collider.native().body) {
        Collider::Native& native = collider.native();
        // A solid may have become a trigger or the other way round.
        Erase(body->native().solids, &collider);
        Erase(body->native().triggers, &collider);
        // Must happen here: a trigger that has become a solid is no longer in triggers, so
        // WithdrawBody would not take its object out of the world.
        WithdrawLoose(collider);
        (collider.isTrigger() ? body->native().triggers : body->native().solids).push_back(&collider);
        native.handle.body = body;
        RebuildBody(*body);
    } else {
        RebuildLoose(collider);
    }
}

void PhysicsWorld::Native::AttachToBody(Collider& collider, Rigidbody& body) {
    Collider::Native& native = collider.native();
    native.body = &body;
    native.handle.body = &body;
    (collider.isTrigger() ? body.native().triggers : body.native().solids).push_back(&collider);
    RebuildBody(body);
}

// Leaves the collider in neither a body's lists nor looseColliders; it is up to the caller to
// attach it, make it loose or drop it.
void PhysicsWorld::Native::Detach(Collider& collider) {
    Collider::Native& native = collider.native();
    WithdrawLoose(collider);
    if (Rigidbody* body = native.body) {
        Erase(body->native().solids, &collider);
        Erase(body->native().triggers, &collider);
        native.body = nullptr;
        native.handle.body = nullptr;
        // Even a disabled body drops the shape from its compound: the shape may go away.
        RebuildBody(*body);
    } else {
        Erase(looseColliders, &collider);
    }
}

void PhysicsWorld::Native::AddBody(Rigidbody& body) {
    Rigidbody::Native& native = body.native();
    bodies.push_back(&body);
    const Transform& transform = body.transform();
    // Recorded as already written, so the next PrepareBodies does not take the starting pose for a
    // move by game code.
    native.writtenPosition = transform.position();
    native.writtenRotation = transform.rotation();
    native.Teleport(ToBullet(native.writtenPosition, native.writtenRotation));
    native.hasTargetPosition = false;
    native.hasTargetRotation = false;
    // Colliders below that were static or belonged to a body further up now belong to this one.
    for (Collider* collider : colliders) {
        if (collider->native().body != &body && collider->transform().IsChildOf(transform) &&
            FindOwner(*collider, nullptr) == &body) {
            Detach(*collider);
            collider->native().body = &body;
            collider->native().handle.body = &body;
            (collider->isTrigger() ? native.triggers : native.solids).push_back(collider);
        }
    }
    // Runs once for the whole batch, which is why the loop fills the lists itself instead of
    // calling AttachToBody. The body enters the world here only if its world pointer has already
    // been set.
    RebuildBody(body);
}

void PhysicsWorld::Native::RemoveBody(Rigidbody& body) {
    // The colliders stay attached, so its solids and triggers take part in nothing until
    // ReleaseColliders hands them on or the body is added again.
    WithdrawBody(body);
    Erase(bodies, &body);
    body.native().world = nullptr;
}

void PhysicsWorld::Native::ReleaseColliders(Rigidbody& body) {
    Rigidbody::Native& native = body.native();
    // A copy, because Detach erases from both lists while the loop runs.
    std::vector<Collider*> owned = native.solids;
    owned.insert(owned.end(), native.triggers.begin(), native.triggers.end());
    for (Collider* collider : owned) {
        Detach(*collider);
        if (Rigidbody* next = FindOwner(*collider, &body)) {
            AttachToBody(*collider, *next);
        } else {
            looseColliders.push_back(collider);
            RebuildLoose(*collider);
        }
    }
}

void PhysicsWorld::Native::WithdrawBody(Rigidbody& body) {
    Rigidbody::Native& native = body.native();
    if (!native.inWorld) {
        return;
    }
    world.removeRigidBody(&native.body);
    for (Collider* trigger : native.triggers) {
        WithdrawLoose(*trigger);
    }
    native.inWorld = false;
}

void PhysicsWorld::Native::InsertBody(Rigidbody& body) {
    Rigidbody::Native& native = body.native();
    // With collisions off or no solids, group and mask are 0: the filter rejects its pairs, yet
    // the body still moves under forces. Triggers depend on detectCollisions alone, so a body with
    // nothing but triggers still reports overlaps.
    const bool collides = native.detectCollisions && !native.solids.empty();
    const int group = BodyGroup(native);
    world.addRigidBody(&native.body, collides ? group : 0, collides ? CollisionFilter::MaskOf(group) : 0);
    if (!native.kinematic) {
        native.body.activate(true);  // what it rests on or its own shape may have changed
    }
    for (Collider* trigger : native.triggers) {
        Collider::Native& triggerNative = trigger->native();
        const int triggerGroup = TriggerGroup(&native);
        // Placed before it is added, because Bullet computes the object's bounds for the
        // broadphase on entry.
        triggerNative.object->setWorldTransform(native.body.getWorldTransform() * triggerNative.offset);
        world.addCollisionObject(triggerNative.object.get(), native.detectCollisions ? triggerGroup : 0,
                                 native.detectCollisions ? CollisionFilter::MaskOf(triggerGroup) : 0);
        triggerNative.objectInWorld = true;
    }
    native.inWorld = true;
}

void PhysicsWorld::Native::RebuildBody(Rigidbody& body) {
    Rigidbody::Native& native = body.native();
    // Bullet's cached pairs and manifolds refer to the old shapes and go with the body. The
    // contact tracker compares collider ids, so a pair that still has contact points after the
    // rebuild does not count as started again.
    WithdrawBody(body);
    // The compound holds plain pointers to the solids' shapes, so it is emptied before those
    // shapes are replaced below.
    while (native.compound.getNumChildShapes() > 0) {
        native.compound.removeChildShapeByIndex(native.compound.getNumChildShapes() - 1);
    }
    const Transform& bodyTransform = body.transform();
    for (Collider* solid : native.solids) {
        Collider::Native& solidNative = solid->native();
        solidNative.shapeScale = solid->transform().lossyScale();
        solidNative.shape = Collider::Native::BuildShape(*solid, solidNative.shapeScale);
        solidNative.offset = OffsetInBody(bodyTransform, *solid);
        // Child i has to be solids[i]: the contact tracker and SyncBodyColliders both go by that
        // index.
        native.compound.addChildShape(solidNative.offset, solidNative.shape.get());
    }
    // One collider at the body's origin is the body's shape itself: Bullet's pair algorithms then
    // work on it directly, and its inertia is exact.
    const bool single =
        native.solids.size() == 1 && native.solids.front()->native().offset == btTransform::getIdentity();
    native.body.setCollisionShape(single ? native.solids.front()->native().shape.get() : &native.compound);
    native.handle.ignoreGroup = CommonIgnoreGroup(native.solids);
    native.ApplyMassProperties();
    const float inner = InnerRadius(native.solids);
    // An inner radius of 0.5 sweeps motion beyond 0.1 per step with a sphere of 0.45, slightly
    // smaller than the one that fits. With no solids both values are 0, which turns Bullet's sweep
    // off.
    native.body.setCcdMotionThreshold(inner * 0.2f);
    native.body.setCcdSweptSphereRadius(inner * 0.9f);
    for (Collider* trigger : native.triggers) {
        Collider::Native& triggerNative = trigger->native();
        triggerNative.shapeScale = trigger->transform().lossyScale();
        std::unique_ptr<btCollisionShape> shape =
            Collider::Native::BuildShape(*trigger, triggerNative.shapeScale);
        if (!triggerNative.object) {
            triggerNative.object = std::make_unique<btCollisionObject>();
            triggerNative.object->setUserPointer(&triggerNative.handle);
        }
        // The object gets the new shape before the old one is freed by the move, so it does not
        // point at freed memory.
        triggerNative.object->setCollisionShape(shape.get());
        triggerNative.shape = std::move(shape);
        triggerNative.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
        triggerNative.handle.ignoreGroup = trigger->ignoreGroup();
        triggerNative.offset = OffsetInBody(bodyTransform, *trigger);
    }
    if (native.world != nullptr) {
        InsertBody(body);
    }
}

void PhysicsWorld::Native::RebuildLoose(Collider& collider) {
    Collider::Native& native = collider.native();
    WithdrawLoose(collider);
    native.shapeScale = collider.transform().lossyScale();
    std::unique_ptr<btCollisionShape> shape = Collider::Native::BuildShape(collider, native.shapeScale);
    if (!native.object) {
        native.object = std::make_unique<btCollisionObject>();
        native.object->setUserPointer(&native.handle);
    }
    native.object->setCollisionShape(shape.get());
    native.shape = std::move(shape);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    native.object->setCollisionFlags(flags);
    native.handle.ignoreGroup = collider.ignoreGroup();
    native.appliedPosition = collider.transform().position();
    native.appliedRotation = collider.transform().rotation();
    native.object->setWorldTransform(LoosePose(collider));
    const int group = collider.isTrigger() ? CollisionFilter::StaticTrigger : CollisionFilter::StaticSolid;
    world.addCollisionObject(native.object.get(), group, CollisionFilter::MaskOf(group));
    native.objectInWorld = true;
}

void PhysicsWorld::Native::WithdrawLoose(Collider& collider) {
    Collider::Native& native = collider.native();
    if (native.objectInWorld) {
        world.removeCollisionObject(native.object.get());
        native.objectInWorld = false;
    }
}

void PhysicsWorld::Native::AddListener(PhysicsStepListener& listener) {
    listeners.push_back(&listener);
}

void PhysicsWorld::Native::RemoveListener(PhysicsStepListener& listener) {
    Erase(listeners, &listener);
}

// Answers from the last Collect; without the world tests, a collider that has left could still
// match by its old id.
bool PhysicsWorld::Native::IsTouching(const Collider& a, const Collider& b) const {
    return a.native().world != nullptr && b.native().world != nullptr &&
           contacts.IsTouching(a.native().id, b.native().id);
}

void PhysicsWorld::Native::PrepareBodies() {
    for (Rigidbody* body : bodies) {
        Rigidbody::Native& native = body->native();
        native.movedThisStep = false;
        if (native.hasTargetPosition || native.hasTargetRotation) {
            // Starting from Bullet's current pose keeps whichever half has no target: a target
            // position alone leaves the rotation as it is.
            btTransform pose = native.body.getWorldTransform();
            if (native.hasTargetPosition) {
                pose.setOrigin(native.targetPosition);
            }
            if (native.hasTargetRotation) {
                pose.setRotation(native.targetRotation);
            }
            native.hasTargetPosition = false;
            native.hasTargetRotation = false;
            native.movedThisStep = true;
            if (native.kinematic) {
                // Only the current pose: Bullet derives the push velocity from the last one.
                native.body.setWorldTransform(pose);
            } else {
                native.Teleport(pose);
            }
            continue;
        }
        const Transform& transform = body->transform();
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        // The written pose is what WritePoses or a teleport left last, so a difference means that
        // something else moved the transform: written at y 2 and now at 5, the body is teleported
        // to 5.
        if (!position.Equals(native.writtenPosition) || !rotation.Equals(native.writtenRotation)) {
            native.Teleport(ToBullet(position, rotation));
            native.writtenPosition = position;
            native.writtenRotation = rotation;
        }
    }
}

void PhysicsWorld::Native::SyncBodyColliders(Rigidbody& body) {
    Rigidbody::Native& native = body.native();
    const Transform& bodyTransform = body.transform();
    for (std::size_t i = 0; i < native.solids.size(); ++i) {
        Collider& solid = *native.solids[i];
        if (!solid.transform().lossyScale().Equals(solid.native().shapeScale)) {
            rebuildScratch.push_back(&body);
            // Leaving at the first reason keeps the body in the list once; the rebuild renews the
            // other colliders too.
            return;
        }
        if (&solid.transform() == &bodyTransform) {
            continue;  // its offset changes only with its centre, which rebuilds
        }
        const btTransform offset = OffsetInBody(bodyTransform, solid);
        if (!(offset == solid.native().offset)) {
            // The body uses the solid's shape directly, which has no place for an offset, so the
            // rebuild has to switch to the compound.
            if (native.body.getCollisionShape() != &native.compound) {
                rebuildScratch.push_back(&body);
                return;
            }
            solid.native().offset = offset;
            native.compound.updateChildTransform(static_cast<int>(i), offset, true);
        }
    }
    for (Collider* trigger : native.triggers) {
        Collider::Native& triggerNative = trigger->native();
        if (!trigger->transform().lossyScale().Equals(triggerNative.shapeScale)) {
            rebuildScratch.push_back(&body);
            return;
        }
        if (&trigger->transform() != &bodyTransform) {
            triggerNative.offset = OffsetInBody(bodyTransform, *trigger);
        }
        // Set even when the offset is unchanged, since the body may have moved. It uses the pose
        // from after PrepareBodies, which therefore has to run first.
        triggerNative.object->setWorldTransform(native.body.getWorldTransform() * triggerNative.offset);
    }
}

void PhysicsWorld::Native::SyncColliders() {
    rebuildScratch.clear();
    for (Rigidbody* body : bodies) {
        SyncBodyColliders(*body);
    }
    for (Rigidbody* body : rebuildScratch) {
        RebuildBody(*body);
    }
    for (Collider* collider : looseColliders) {
        Collider::Native& native = collider->native();
        const Transform& transform = collider->transform();
        if (!transform.lossyScale().Equals(native.shapeScale)) {
            RebuildLoose(*collider);
            continue;
        }
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        if (!position.Equals(native.appliedPosition) || !rotation.Equals(native.appliedRotation)) {
            native.appliedPosition = position;
            native.appliedRotation = rotation;
            native.object->setWorldTransform(LoosePose(*collider));
        }
    }
}

void PhysicsWorld::Native::ApplyForces(float deltaTime) {
    const btVector3 gravityStep = ToBullet(gravity) * deltaTime;
    for (Rigidbody* body : bodies) {
        Rigidbody::Native& native = body->native();
        btRigidBody& bullet = native.body;
        const bool hasEffects = !native.force.isZero() || !native.acceleration.isZero() ||
                                !native.impulse.isZero() || !native.velocityChange.isZero() ||
                                !native.torque.isZero() || !native.angularAcceleration.isZero() ||
                                !native.angularImpulse.isZero() || !native.angularVelocityChange.isZero();
        // A sleeping body with nothing pending gets no gravity, which would otherwise pile up as
        // velocity while it rests. A kinematic body drops its pending forces.
        if (native.kinematic || (!hasEffects && !bullet.isActive())) {
            native.force = native.acceleration = native.impulse = native.velocityChange = btVector3(0, 0, 0);
            native.torque = native.angularAcceleration = native.angularImpulse =
                native.angularVelocityChange = btVector3(0, 0, 0);
            native.velocityBeforeStep = FromBullet(bullet.getLinearVelocity());
            // Stays true just for a kinematic body that had a target, so WritePoses skips sleeping
            // bodies and kinematic ones that stood still.
            native.movedThisStep = native.movedThisStep && native.kinematic;
            continue;
        }
        if (hasEffects) {
            bullet.activate(true);
        }
        native.movedThisStep = true;
        const float inverseMass = bullet.getInvMass();
        // With mass 2 and a step of 0.02, a force of 10 adds 0.1 and an impulse of 10 adds 5,
        // while acceleration and velocityChange ignore the mass.
        btVector3 deltaV = native.force * deltaTime * inverseMass + native.acceleration * deltaTime +
                           native.impulse * inverseMass + native.velocityChange;
        if (native.useGravity) {
            deltaV += gravityStep;
        }
        btVector3 velocity = bullet.getLinearVelocity() + deltaV * bullet.getLinearFactor();
        if (native.drag > 0.0f) {
            // Drag 2 at a step of 0.02 keeps 0.96 of the velocity. Drag 60 would give -0.2 and
            // reverse it, so the factor stops at 0.
            velocity *= std::max(0.0f, 1.0f - native.drag * deltaTime);
        }
        const btMatrix3x3& inverseInertia = bullet.getInvInertiaTensorWorld();
        // Torque and angular impulse pass through the inverse inertia, the rotational counterpart
        // of dividing by the mass; the other two are added as they are.
        btVector3 deltaW = inverseInertia * (native.torque * deltaTime + native.angularImpulse) +
                           native.angularAcceleration * deltaTime + native.angularVelocityChange;
        btVector3 angular = bullet.getAngularVelocity() + deltaW * bullet.getAngularFactor();
        if (native.angularDrag > 0.0f) {
            angular *= std::max(0.0f, 1.0f - native.angularDrag * deltaTime);
        }
        const float speed = angular.length();
        // Shortens the vector but keeps its axis: speed 14 under a limit of 7 is scaled by 0.5.
        // With a limit of 0 or more, the test also keeps a zero speed out of the division.
        if (speed > native.maxAngularVelocity) {
            angular *= native.maxAngularVelocity / speed;
        }
        bullet.setLinearVelocity(velocity);
        bullet.setAngularVelocity(angular);
        // Stored after forces, gravity and drag but before contacts act, which is the velocity
        // that a collision reports.
        native.velocityBeforeStep = FromBullet(velocity);
        native.force = native.acceleration = native.impulse = native.velocityChange = btVector3(0, 0, 0);
        native.torque = native.angularAcceleration = native.angularImpulse = native.angularVelocityChange =
            btVector3(0, 0, 0);
    }
}

void PhysicsWorld::Native::FinishStep() {
    // Contacts may have spun a body past its limit.
    for (Rigidbody* body : bodies) {
        Rigidbody::Native& native = body->native();
        if (native.kinematic) {
            continue;
        }
        const btVector3 angular = native.body.getAngularVelocity();
        const float speed = angular.length();
        if (speed > native.maxAngularVelocity) {
            native.body.setAngularVelocity(angular * (native.maxAngularVelocity / speed));
        }
    }
}

void PhysicsWorld::Native::WritePoses() {
    for (Rigidbody* body : bodies) {
        Rigidbody::Native& native = body->native();
        // Judged before the step: a body that falls asleep in a step still moved in it.
        if (!native.movedThisStep) {
            continue;
        }
        Transform& transform = body->transform();
        const btTransform& pose = native.body.getWorldTransform();
        transform.SetPosition(FromBullet(pose.getOrigin()));
        // Read back from the transform, since passing through a parent can change the last bits.
        // Bullet's own value might then differ at the next PrepareBodies and be taken for a move.
        native.writtenPosition = transform.position();
        // Bodies that do not turn (the soft body's points, most kinematic ones) keep their
        // basis bit for bit: their rotation is not converted and composed again.
        Rigidbody::Native::WrittenTurn& turn = native.writtenTurn;
        const Quaternion parent =
            transform.parent() != nullptr ? transform.parent()->rotation() : Quaternion::identity();
        // A turned parent or a changed local rotation also forces a write, because the transform's
        // world rotation may no longer match the body's even if the basis is the same.
        if (!turn.valid || !(turn.basis == pose.getBasis()) || !turn.parent.Equals(parent) ||
            !turn.local.Equals(transform.localRotation())) {
            transform.SetRotation(FromBullet(pose.getRotation()));
            turn.valid = true;
            turn.basis = pose.getBasis();
            turn.parent = parent;
            turn.local = transform.localRotation();
            turn.world = transform.rotation();
        }
        native.writtenRotation = turn.world;
    }
}

}  // namespace Engine
