#pragma once

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>

#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/physics/CallbackTargets.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsHandle.hpp"

namespace Engine {

class PhysicsWorld;

// The world's side of a collider. A solid collider of a body is a child of the body's compound
// shape; every other collider (static ones, triggers) is a loose Bullet object of its own.
struct Collider::Native {
    // The collision object is made with the collider (a pooled one before play), so entering the
    // world never builds one; loose colliders and triggers use it.
    explicit Native(Collider& owner) : object(std::make_unique<btCollisionObject>()) {
        handle.collider = &owner;
        object->setUserPointer(&handle);
    }

    // Builds the shape for the object's lossy scale, centre excluded.
    static std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, Vector3 scale);

    // Set while the collider is enabled in a world.
    PhysicsWorld* world = nullptr;
    Rigidbody* body = nullptr;
    // New every time the collider enters the world, so a re-enabled collider starts its
    // contacts afresh.
    std::uint32_t id = 0;

    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeScale;
    // In the world for loose colliders and triggers only.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    PhysicsHandle handle;

    // Pose in the body's frame (colliders of a body).
    btTransform offset = btTransform::getIdentity();
    // Static loose colliders: the transform pose last applied.
    Vector3 appliedPosition;
    Quaternion appliedRotation;

    CallbackTargets callbacks;
};

}  // namespace Engine
