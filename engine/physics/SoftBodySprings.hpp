#pragma once

#include <btBulletDynamicsCommon.h>
#include <cstddef>
#include <vector>

#include "engine/core/Vector3.hpp"

namespace Engine {

class Rigidbody;

// The springs of a soft body's ring: from the core to every point and between neighbours, so
// the ring keeps its shape but turns freely. Each is solved implicitly on its own, before the
// step, as a change of the two bodies' velocities: stable at the fixed step for any stiffness,
// and the same inputs give the same motion.
class SoftBodySprings {
public:
    // Springs for a ring of ringCount points (the first entries of the point list) around the
    // core (the entry after them), at rest with the points radius away from the core.
    void Build(std::size_t ringCount, float radius);

    // points: the ring, then the core.
    void Solve(const std::vector<Rigidbody*>& points, float stiffness, float damping, Vector3 planeNormal,
               float deltaTime);
    // After the step: what the contacts did to each point, to be foreseen in the next solve.
    void RecordContacts(const std::vector<Rigidbody*>& points, bool simulated);
    // After a teleport: the last contacts say nothing about the next.
    void ForgetContacts();

private:
    struct Spring {
        std::size_t a = 0;
        std::size_t b = 0;
        float rest = 0.0f;
    };

    void SolveOne(const std::vector<Rigidbody*>& points, const Spring& spring, float stiffness, float damping,
                  float deltaTime) const;
    static void KeepInPlane(const std::vector<Rigidbody*>& points, const btVector3& normal, float deltaTime);

    std::vector<Spring> springs_;
    // Per point: the velocity change Bullet's solver (the contacts) made in the last step.
    std::vector<btVector3> contactDeltas_;
    bool forward_ = true;
};

}  // namespace Engine
