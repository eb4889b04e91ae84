#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

class Rigidbody;

// A shape the physics world tests for contacts. It belongs to the rigid body on its object or
// on the nearest ancestor (the body's compound shape); without one it is static. A trigger
// reports overlaps and pushes nothing. Disabling the collider (SetEnabled(false)) or its object
// takes it out of the world. The shape scales with the object's lossy scale.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    // Colliders that share a non-zero group never touch each other (the points of a soft body).
    // The colliders of a body with several count as one group only when they all share it.
    int ignoreGroup() const { return ignoreGroup_; }
    void SetIgnoreGroup(int group);

    Rigidbody* attachedRigidbody() const;

    struct Native;
    Native& native() const { return *native_; }

protected:
    Collider();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The shape changed (size, radius, ...): rebuild it in the world.
    void ShapeChanged();
    // Each kind builds its shape once when it is made (a pooled collider before play): entering
    // the world rebuilds it in place of one of the same size, which Bullet's allocator recycles.
    void BuildFirstShape();

private:
    friend class PhysicsWorld;
    std::unique_ptr<Native> native_;
    bool isTrigger_ = false;
    Vector3 center_;
    int ignoreGroup_ = 0;
};

class BoxCollider : public Collider {
public:
    BoxCollider();
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

private:
    Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
public:
    SphereCollider();
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider();
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Total height, caps included.
    float height() const { return height_; }
    void SetHeight(float height);
    // 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void SetDirection(int axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine
