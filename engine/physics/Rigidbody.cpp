/*
 * Wraps a Bullet rigid body as a component: settings and requests are kept in native_, and
 * enabling hands the body to the physics world. Once that world is recorded in native_->world,
 * moves are stored as targets; without one they go straight to the transform. Forces and torques
 * are summed rather than applied on the spot. While the body is kinematic, its velocities live in
 * the held fields and Bullet's own are zeroed, so getters and setters choose between the two.
 */
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BulletAllocator.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/ColliderNative.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PhysicsWorldNative.hpp"
#include "engine/physics/RigidbodyNative.hpp"

namespace Engine {

namespace {

[[noreturn]] void BadMode(ForceMode mode) {
    throw ArgumentOutOfRangeException("mode", std::to_string(static_cast<int>(mode)));
}

std::unique_ptr<Rigidbody::Native> MakeNative(Rigidbody& owner) {
    BulletAllocator::Install();  // a body may be built before any world; its compound has room
    return std::make_unique<Rigidbody::Native>(owner);
}

}  // namespace

// The native part is built through MakeNative because the allocator has to be installed before the
// Bullet members are constructed; the constructor's body would run too late for that.
Rigidbody::Rigidbody() : native_(MakeNative(*this)) {}

Rigidbody::~Rigidbody() {
    // Colliders that outlive a body that never left cleanly must not point at it.
    for (Collider* collider : native_->solids) {
        collider->native().body = nullptr;
        collider->native().handle.body = nullptr;
    }
    for (Collider* collider : native_->triggers) {
        collider->native().body = nullptr;
        collider->native().handle.body = nullptr;
    }
}

void Rigidbody::Awake() {}

void Rigidbody::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Instance();
    native_->world = &world;
    world.native().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Uses the world stored by OnEnable, so a body that never was enabled has nothing to leave.
    if (PhysicsWorld* world = native_->world) {
        world->native().RemoveBody(*this);
    }
}

void Rigidbody::OnDestroy() {
    // When Find returns null the release is skipped, and the destructor clears the back pointers
    // of whatever colliders are still listed.
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->native().ReleaseColliders(*this);
    }
}

float Rigidbody::mass() const {
    return native_->mass;
}

void Rigidbody::SetMass(float mass) {
    native_->mass = mass;
    native_->ApplyMassProperties();
}

bool Rigidbody::isKinematic() const {
    return native_->kinematic;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // More than a shortcut: a second switch to kinematic would copy Bullet's zeroed velocities
    // over the held ones and lose them.
    if (native_->kinematic == kinematic) {
        return;
    }
    Native& native = *native_;
    native.kinematic = kinematic;
    btRigidBody& body = native.body;
    if (kinematic) {
        // Must be read before the zeroing below. A body moving at (3, 0, 0) holds that value while
        // kinematic, velocity() still answers it, and switching back returns it to Bullet, or
        // whatever SetVelocity has stored meanwhile.
        native.heldVelocity = body.getLinearVelocity();
        native.heldAngularVelocity = body.getAngularVelocity();
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setLinearVelocity(native.heldVelocity);
        body.setAngularVelocity(native.heldAngularVelocity);
    }
    if (PhysicsWorld* world = native_->world) {
        world->native().RebuildBody(*this);  // its contact groups change with it
    } else {
        native_->ApplyMassProperties();
    }
}

bool Rigidbody::useGravity() const {
    return native_->useGravity;
}

void Rigidbody::SetUseGravity(bool use) {
    native_->useGravity = use;
}

float Rigidbody::drag() const {
    return native_->drag;
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag becomes 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    native_->drag = std::max(0.0f, drag);
}

float Rigidbody::angularDrag() const {
    return native_->angularDrag;
}

void Rigidbody::SetAngularDrag(float drag) {
    native_->angularDrag = std::max(0.0f, drag);
}

RigidbodyConstraints Rigidbody::constraints() const {
    return native_->constraints;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    native_->constraints = constraints;
    // Comes before the velocities are filtered, since the factors read below have to reflect the
    // new constraints. With a linear factor of (0, 1, 1), a velocity of (2, 5, 0) becomes (0, 5,
    // 0).
    native_->ApplyMassProperties();
    btRigidBody& body = native_->body;
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
}

bool Rigidbody::detectCollisions() const {
    return native_->detectCollisions;
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (native_->detectCollisions == detect) {
        return;
    }
    native_->detectCollisions = detect;
    if (PhysicsWorld* world = native_->world) {
        world->native().RebuildBody(*this);
    }
}

Vector3 Rigidbody::velocity() const {
    return FromBullet(native_->kinematic ? native_->heldVelocity : native_->body.getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    btRigidBody& body = native_->body;
    const btVector3 value = ToBullet(velocity) * body.getLinearFactor();
    if (native_->kinematic) {
        native_->heldVelocity = value;  // Bullet derives a kinematic body's motion from its poses
        return;
    }
    body.setLinearVelocity(value);
    // Setting a velocity does not wake a sleeping Bullet body, which would otherwise stay where it
    // is.
    body.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return FromBullet(native_->kinematic ? native_->heldAngularVelocity : native_->body.getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    btRigidBody& body = native_->body;
    btVector3 angular = ToBullet(velocity) * body.getAngularFactor();
    const float speed = angular.length();
    // Scales the whole vector, so the axis of spin is kept: with a limit of 7, (0, 14, 0) becomes
    // (0, 7, 0). Locked axes were removed first and do not count towards the speed. A zero speed
    // never exceeds the limit, which its setter keeps from going negative, so there is no division
    // by zero.
    if (speed > native_->maxAngularVelocity) {
        angular *= native_->maxAngularVelocity / speed;
    }
    if (native_->kinematic) {
        native_->heldAngularVelocity = angular;
        return;
    }
    body.setAngularVelocity(angular);
    body.activate(true);
}

float Rigidbody::maxAngularVelocity() const {
    return native_->maxAngularVelocity;
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    native_->maxAngularVelocity = std::max(0.0f, radiansPerSecond);
}

// Calls add up within a mode: two forces of (0, 10, 0) leave (0, 20, 0) in the sum. A kinematic
// body drops the request before the mode is even looked at.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (native_->kinematic) {
        return;
    }
    const btVector3 value = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            native_->force += value;
            return;
        case ForceMode::Acceleration:
            native_->acceleration += value;
            return;
        case ForceMode::Impulse:
            native_->impulse += value;
            return;
        case ForceMode::VelocityChange:
            native_->velocityChange += value;
            return;
    }
    // Each enumerator returns above, so only a value cast from outside the enum gets here.
    BadMode(mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (native_->kinematic) {
        return;
    }
    const btVector3 value = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            native_->torque += value;
            return;
        case ForceMode::Acceleration:
            native_->angularAcceleration += value;
            return;
        case ForceMode::Impulse:
            native_->angularImpulse += value;
            return;
        case ForceMode::VelocityChange:
            native_->angularVelocityChange += value;
            return;
    }
    BadMode(mode);
}

// A transform written since the last step is where the body will be teleported: it answers.
Vector3 Rigidbody::position() const {
    const Vector3 placed = transform().position();
    // Equality means the transform still holds the pose last recorded, so Bullet's pose is the
    // current one.
    if (native_->world == nullptr || !placed.Equals(native_->writtenPosition)) {
        return placed;
    }
    return FromBullet(native_->body.getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    const Quaternion placed = transform().rotation();
    if (native_->world == nullptr || !placed.Equals(native_->writtenRotation)) {
        return placed;
    }
    return FromBullet(native_->body.getWorldTransform().getRotation());
}

void Rigidbody::MovePosition(Vector3 position) {
    if (native_->world == nullptr) {
        transform().SetPosition(position);
        return;
    }
    // A second call before the target is used replaces the first.
    native_->targetPosition = ToBullet(position);
    native_->hasTargetPosition = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (native_->world == nullptr) {
        transform().SetRotation(rotation);
        return;
    }
    native_->targetRotation = ToBullet(Quaternion::Normalize(rotation));
    native_->hasTargetRotation = true;
}

void Rigidbody::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    Transform& own = transform();
    own.SetPosition(position);
    own.SetRotation(rotation);
    // A move requested earlier would otherwise still be pending and pull the body away from its
    // new place.
    native_->hasTargetPosition = false;
    native_->hasTargetRotation = false;
    if (native_->world == nullptr) {
        return;
    }
    native_->Teleport(ToBullet(position, Quaternion::Normalize(rotation)));
    // Read back from the transform instead of copying the arguments: position() and rotation()
    // compare against what the transform reports, and a rounding difference would look like a
    // fresh write.
    native_->writtenPosition = own.position();
    native_->writtenRotation = own.rotation();
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet merely wants to deactivate still counts as awake.
    return native_->body.getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    // The forced form of activate would wake a kinematic body too, hence the check.
    if (!native_->kinematic) {
        native_->body.activate(true);
    }
}

}  // namespace Engine
