#pragma once

#include <btBulletDynamicsCommon.h>
#include <cstddef>
#include <vector>

#include "engine/core/Vector3.hpp"

namespace Engine {

class Rigidbody;

// The springs of a soft body's ring: from the core to every point and between neighbours, so
// the ring keeps its shape but turns freely. All of them are solved together, implicitly, before
// the step, as a change of the bodies' velocities: stable at the fixed step for any stiffness,
// the same whichever way round the ring is listed, and the same inputs give the same motion.
class SoftBodySprings {
public:
    // Springs for a ring of ringCount points (the first entries of the point list) around the
    // core (the entry after them), at rest with the points radius away from the core.
    void Build(std::size_t ringCount, float radius);

    // points: the ring, then the core. gravityStep: the velocity gravity adds in this step.
    // contacts: the last step's contacts, for the points resting on something. spinDamping: how
    // fast (per second) the ring's turning dies away while it rests on something.
    void Solve(const std::vector<Rigidbody*>& points, float stiffness, float damping, Vector3 planeNormal,
               Vector3 gravityStep, btDispatcher& contacts, float spinDamping, float deltaTime);
    // After a teleport: the last contacts say nothing about the next.
    void ForgetContacts() { contactsStale_ = true; }

private:
    struct Spring {
        std::size_t a = 0;
        std::size_t b = 0;
        float rest = 0.0f;
    };
    // A body held up by what it touched: its speed along the normal after the step is the
    // other's.
    struct Support {
        bool held = false;
        btVector3 normal{0, 0, 0};
        float speed = 0.0f;
    };

    // Whether any body is held up.
    bool FindSupports(const std::vector<Rigidbody*>& points, btDispatcher& contacts);
    static void DampSpin(const std::vector<Rigidbody*>& points, const btVector3& normal, float factor);
    void Assemble(const std::vector<Rigidbody*>& points, float stiffness, float damping, Vector3 gravityStep,
                  float deltaTime);
    // Factors the system in place (it is symmetric positive definite) and solves it into rhs_.
    void SolveSystem();
    // The first column each row of the system can hold anything but zero in, from the springs.
    void FindRowStarts();
    static void KeepInPlane(const std::vector<Rigidbody*>& points, const btVector3& normal, float deltaTime);

    std::vector<Spring> springs_;
    std::vector<Support> supports_;
    bool contactsStale_ = false;

    // The implicit step's linear system over every body's velocity (three rows a body), sized
    // when the ring is built so that solving allocates nothing; of the matrix, which is
    // symmetric, only the lower triangle is filled in.
    std::vector<double> matrix_;
    std::vector<double> rhs_;
    // Each row's first column that is not zero. A body is coupled only to its springs' other
    // ends, so most of a row is zero ahead of it, and the factor is zero there too (Cholesky
    // fills in only between a row's first entry and the diagonal): the factorisation and the
    // solves skip those columns, which only ever subtracted zeros.
    std::vector<std::size_t> rowStarts_;
};

}  // namespace Engine
