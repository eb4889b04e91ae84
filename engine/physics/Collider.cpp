/*
 * Holds the settings of the box, sphere and capsule colliders and passes changes to the physics
 * world. Enabling a collider records the world and adds it there, disabling removes it, and
 * setters store their value before calling ShapeChanged, so a rebuild can read the new one.
 */
#include "engine/physics/Collider.hpp"

#include <string>

#include "engine/core/Exceptions.hpp"
#include "engine/physics/BulletAllocator.hpp"
#include "engine/physics/ColliderNative.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PhysicsWorldNative.hpp"

namespace Engine {

namespace {

std::unique_ptr<Collider::Native> MakeNative(Collider& owner) {
    BulletAllocator::Install();  // a collider builds Bullet objects before any world or body
    return std::make_unique<Collider::Native>(owner);
}

}  // namespace

Collider::Collider() : native_(MakeNative(*this)) {}

Collider::~Collider() = default;

void Collider::Awake() {}

void Collider::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Instance();
    native_->world = &world;
    world.native().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = native_->world) {
        world->native().RemoveCollider(*this);
    }
}

void Collider::OnDestroy() {}

void Collider::ShapeChanged() {
    // No world is recorded before the first OnEnable, so until then setters only store the value.
    if (PhysicsWorld* world = native_->world) {
        world->native().ColliderChanged(*this);
    }
}

// Must run from the concrete class's constructor: BuildShape picks the kind by dynamic_cast, and
// in Collider's own constructor the object is not yet a box, sphere or capsule, so the last cast
// would throw.
void Collider::BuildFirstShape() {
    native_->shapeScale = Vector3::one();
    native_->shape = Native::BuildShape(*this, native_->shapeScale);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) {
        return;
    }
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetIgnoreGroup(int group) {
    if (ignoreGroup_ == group) {
        return;
    }
    ignoreGroup_ = group;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return native_->body;
}

BoxCollider::BoxCollider() {
    BuildFirstShape();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

SphereCollider::SphereCollider() {
    BuildFirstShape();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

CapsuleCollider::CapsuleCollider() {
    BuildFirstShape();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    // Height counts the caps: at unit scale, radius 0.5 and height 2 give a cylinder of 1, and a
    // height below twice the radius gives a cylinder of 0.
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Checked before storing, so a bad axis leaves the old direction in place.
    if (axis < 0 || axis > 2) {
        throw ArgumentOutOfRangeException("axis", std::to_string(axis));
    }
    direction_ = axis;
    ShapeChanged();
}

}  // namespace Engine
