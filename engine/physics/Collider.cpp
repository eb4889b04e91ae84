#include "engine/physics/Collider.hpp"

#include <string>

#include "engine/core/Exceptions.hpp"
#include "engine/physics/ColliderNative.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PhysicsWorldNative.hpp"

namespace Engine {

Collider::Collider() : native_(std::make_unique<Native>(*this)) {}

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
    if (PhysicsWorld* world = native_->world) {
        world->native().ColliderChanged(*this);
    }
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

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        throw ArgumentOutOfRangeException("axis", std::to_string(axis));
    }
    direction_ = axis;
    ShapeChanged();
}

}  // namespace Engine
