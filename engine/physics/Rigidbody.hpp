#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/physics/ForceMode.hpp"

namespace Engine {

class PhysicsWorld;

// Axes a body may not move or turn along (combine with |).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// A body simulated by the physics world at the fixed step (50 Hz), with the colliders on its
// object and on its children (that have no body of their own) as its shape. A kinematic body is
// not pushed by anything; game code (tweens) moves it with MovePosition / MoveRotation, and it
// pushes dynamic bodies. The transform follows the body after each step; writing the transform
// directly teleports the body.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const;
    void SetMass(float mass);
    bool isKinematic() const;
    void SetIsKinematic(bool kinematic);
    bool useGravity() const;
    void SetUseGravity(bool use);
    float drag() const;
    void SetDrag(float drag);
    float angularDrag() const;
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const;
    void SetConstraints(RigidbodyConstraints constraints);
    // A body that detects no collisions touches nothing and reports nothing (on by default).
    bool detectCollisions() const;
    void SetDetectCollisions(bool detect);

    // A kinematic body keeps the velocity it had (and any set while it is kinematic) without
    // moving by it, and takes it up again when it turns dynamic.
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    // Radians per second; the angular speed never exceeds it (7 by default).
    float maxAngularVelocity() const;
    void SetMaxAngularVelocity(float radiansPerSecond);

    // Force effects accumulate and apply at the next fixed step:
    // Force F*dt/m, Acceleration F*dt, Impulse F/m, VelocityChange F.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // The body's pose in the world (a transform written since the last step counts: the body
    // goes there at the next one).
    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic bodies reach the pose at the next step, moving (and pushing) on the way; dynamic
    // bodies are placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    // Places the body at once (no push), velocities kept.
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    bool IsSleeping() const;
    void WakeUp();

    // The engine's side of the body.
    struct Native;
    Native& native() const { return *native_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Native> native_;
};

}  // namespace Engine
