#include "engine/physics/SoftBodySprings.hpp"

#include <cmath>
#include <numbers>

#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/RigidbodyNative.hpp"

namespace Engine {

namespace {

btRigidBody& Bullet(Rigidbody& body) {
    return body.native().body;
}

}  // namespace

void SoftBodySprings::Build(std::size_t ringCount, float radius) {
    springs_.clear();
    contactDeltas_.assign(ringCount == 0 ? 0 : ringCount + 1, btVector3(0, 0, 0));
    if (ringCount == 0) {
        return;
    }
    const float chord = 2.0f * radius * std::sin(std::numbers::pi_v<float> / static_cast<float>(ringCount));
    for (std::size_t i = 0; i < ringCount; ++i) {
        springs_.push_back({ringCount, i, radius});
        springs_.push_back({i, (i + 1) % ringCount, chord});
    }
}

void SoftBodySprings::Solve(const std::vector<Rigidbody*>& points, float stiffness, float damping,
                            Vector3 planeNormal, float deltaTime) {
    // One Gauss-Seidel sweep, its direction alternating step by step so that neither way round
    // the ring is favoured (a fixed order slowly turns a ring that lands square).
    if (forward_) {
        for (const Spring& spring : springs_) {
            SolveOne(points, spring, stiffness, damping, deltaTime);
        }
    } else {
        for (auto it = springs_.rbegin(); it != springs_.rend(); ++it) {
            SolveOne(points, *it, stiffness, damping, deltaTime);
        }
    }
    forward_ = !forward_;
    KeepInPlane(points, ToBullet(planeNormal), deltaTime);
}

void SoftBodySprings::SolveOne(const std::vector<Rigidbody*>& points, const Spring& spring, float stiffness,
                               float damping, float deltaTime) const {
    btRigidBody& a = Bullet(*points[spring.a]);
    btRigidBody& b = Bullet(*points[spring.b]);
    const btVector3 delta = b.getCenterOfMassPosition() - a.getCenterOfMassPosition();
    const float length = delta.length();
    const float inverseMassSum = a.getInvMass() + b.getInvMass();
    if (length < 1e-6f || inverseMassSum <= 0.0f) {
        return;
    }
    const btVector3 direction = delta / length;
    // Implicit Euler for one spring between two masses (reduced mass mu): the relative speed
    // after the step solves v' = v - dt/mu * (k * (x + dt * v') + c * v'). The contacts act after
    // the springs, so what they did to the two ends in the last step stands in for what they will
    // do in this one: a body resting on the ground then settles where k * x balances its weight.
    const float mu = 1.0f / inverseMassSum;
    const float stretch = length - spring.rest;
    const btVector3 contactPush = contactDeltas_[spring.b] - contactDeltas_[spring.a];
    const float speed = (b.getLinearVelocity() - a.getLinearVelocity() + contactPush).dot(direction);
    const float next = (speed - deltaTime * stiffness * stretch / mu) /
                       (1.0f + deltaTime * damping / mu + deltaTime * deltaTime * stiffness / mu);
    const btVector3 impulse = direction * ((next - speed) * mu);
    a.setLinearVelocity(a.getLinearVelocity() - impulse * a.getInvMass());
    b.setLinearVelocity(b.getLinearVelocity() + impulse * b.getInvMass());
}

void SoftBodySprings::KeepInPlane(const std::vector<Rigidbody*>& points, const btVector3& normal,
                                  float deltaTime) {
    // Springs in the ring's plane do not hold the core in it (moving it off the plane stretches
    // them only to second order). The bodies keep their common motion across the plane, and
    // each one's offset from the others across it is taken out over two steps.
    float mass = 0.0f;
    float height = 0.0f;
    float speed = 0.0f;
    for (Rigidbody* point : points) {
        const btRigidBody& body = Bullet(*point);
        const float m = 1.0f / body.getInvMass();
        mass += m;
        height += m * body.getCenterOfMassPosition().dot(normal);
        speed += m * body.getLinearVelocity().dot(normal);
    }
    height /= mass;
    speed /= mass;
    for (Rigidbody* point : points) {
        btRigidBody& body = Bullet(*point);
        const float offset = body.getCenterOfMassPosition().dot(normal) - height;
        const float wanted = speed - offset * (0.5f / deltaTime);
        body.setLinearVelocity(body.getLinearVelocity() +
                               normal * (wanted - body.getLinearVelocity().dot(normal)));
    }
}

void SoftBodySprings::RecordContacts(const std::vector<Rigidbody*>& points, bool simulated) {
    for (std::size_t i = 0; i < points.size() && i < contactDeltas_.size(); ++i) {
        const Rigidbody::Native& native = points[i]->native();
        contactDeltas_[i] = simulated ? native.body.getLinearVelocity() - ToBullet(native.velocityBeforeStep)
                                      : btVector3(0, 0, 0);
    }
}

void SoftBodySprings::ForgetContacts() {
    for (btVector3& delta : contactDeltas_) {
        delta.setZero();
    }
}

}  // namespace Engine
