#include "engine/physics/SoftBodySprings.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/RigidbodyNative.hpp"

namespace Engine {

namespace {

btRigidBody& Bullet(Rigidbody& body) {
    return body.native().body;
}

// Contacts this close (or closer) hold a point up in the next step.
constexpr float SupportDistance = 0.01f;
// How hard a support holds in the solve, per unit of the body's mass: stiff enough to stand for
// a constraint, soft enough for the factorisation in doubles.
constexpr double SupportStiffness = 1e6;
// Supports that would pull a body down are let go and the ring solved again, at most this often.
constexpr int SupportPasses = 4;
// Speed along the normal (units a second) a support may give a body before it counts as pulling:
// more than the support's own give in the solve, far less than any lift-off.
constexpr float PullTolerance = 1e-4f;

// The velocity gravity adds to the body in this step.
btVector3 GravityOn(const Rigidbody& body, Vector3 gravityStep) {
    return body.native().useGravity ? ToBullet(gravityStep) : btVector3(0, 0, 0);
}

}  // namespace

void SoftBodySprings::Build(std::size_t ringCount, float radius) {
    springs_.clear();
    const std::size_t bodies = ringCount == 0 ? 0 : ringCount + 1;
    supports_.assign(bodies, Support{});
    matrix_.assign(9 * bodies * bodies, 0.0);
    rhs_.assign(3 * bodies, 0.0);
    if (ringCount == 0) {
        rowStarts_.clear();
        return;
    }
    const float chord = 2.0f * radius * std::sin(std::numbers::pi_v<float> / static_cast<float>(ringCount));
    for (std::size_t i = 0; i < ringCount; ++i) {
        springs_.push_back({ringCount, i, radius});
        springs_.push_back({i, (i + 1) % ringCount, chord});
    }
    FindRowStarts();
}

void SoftBodySprings::FindRowStarts() {
    // A body's rows are coupled to its own three columns and to its springs' other ends.
    const std::size_t bodies = rhs_.size() / 3;
    std::vector<std::size_t> firstBody(bodies);
    for (std::size_t body = 0; body < bodies; ++body) {
        firstBody[body] = body;
    }
    for (const Spring& spring : springs_) {
        firstBody[spring.a] = std::min(firstBody[spring.a], spring.b);
        firstBody[spring.b] = std::min(firstBody[spring.b], spring.a);
    }
    rowStarts_.resize(rhs_.size());
    for (std::size_t row = 0; row < rhs_.size(); ++row) {
        rowStarts_[row] = 3 * firstBody[row / 3];
    }
}

void SoftBodySprings::Solve(const std::vector<Rigidbody*>& points, float stiffness, float damping,
                            Vector3 planeNormal, Vector3 gravityStep, btDispatcher& contacts,
                            float spinDamping, float deltaTime) {
    if (rhs_.empty() || points.size() * 3 != rhs_.size()) {
        return;
    }
    for (const Rigidbody* point : points) {
        if (point->native().body.getInvMass() <= 0.0f) {
            return;
        }
    }
    if (FindSupports(points, contacts)) {
        // A body already moving off its support (pushed up, as by a hop) is not held to it: the
        // last step's contact would hold the body back and the springs drag the push away.
        for (std::size_t i = 0; i < points.size(); ++i) {
            Support& support = supports_[i];
            const btVector3 moving =
                Bullet(*points[i]).getLinearVelocity() + GravityOn(*points[i], gravityStep);
            if (support.held && moving.dot(support.normal) > support.speed + PullTolerance) {
                support.held = false;
            }
        }
    }
    if (std::any_of(supports_.begin(), supports_.end(), [](const Support& s) { return s.held; }) &&
        spinDamping > 0.0f) {
        DampSpin(points, ToBullet(planeNormal), 1.0f - std::exp(-spinDamping * deltaTime));
    }
    for (int pass = 0; pass < SupportPasses; ++pass) {
        Assemble(points, stiffness, damping, gravityStep, deltaTime);
        SolveSystem();
        bool released = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            Support& support = supports_[i];
            if (!support.held) {
                continue;
            }
            const btVector3 solved(static_cast<float>(rhs_[3 * i]), static_cast<float>(rhs_[3 * i + 1]),
                                   static_cast<float>(rhs_[3 * i + 2]));
            const btVector3 afterGravity = solved + GravityOn(*points[i], gravityStep);
            // A support only pushes: a body the springs lift off it leaves it.
            if (afterGravity.dot(support.normal) > support.speed + PullTolerance) {
                support.held = false;
                released = true;
            }
        }
        if (!released) {
            break;
        }
    }
    // The support itself is left to the contact: a held body leaves the solve with the push it
    // got from its support taken out again, so the contact gives it back, and with it the
    // friction that keeps the ring where it stands.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const btVector3 gravity = GravityOn(*points[i], gravityStep);
        double solved[3] = {rhs_[3 * i], rhs_[3 * i + 1], rhs_[3 * i + 2]};
        const Support& support = supports_[i];
        if (support.held) {
            const double target = static_cast<double>(support.speed - gravity.dot(support.normal));
            double along = 0.0;
            for (int axis = 0; axis < 3; ++axis) {
                along += solved[axis] * static_cast<double>(support.normal[axis]);
            }
            const double push = SupportStiffness * (target - along);
            for (int axis = 0; axis < 3; ++axis) {
                solved[axis] -= push * static_cast<double>(support.normal[axis]);
            }
        }
        Bullet(*points[i])
            .setLinearVelocity(btVector3(static_cast<float>(solved[0]), static_cast<float>(solved[1]),
                                         static_cast<float>(solved[2])));
    }
    KeepInPlane(points, ToBullet(planeNormal), deltaTime);
}

bool SoftBodySprings::FindSupports(const std::vector<Rigidbody*>& points, btDispatcher& contacts) {
    for (Support& support : supports_) {
        support = Support{};
    }
    if (contactsStale_) {
        contactsStale_ = false;
        return false;
    }
    bool any = false;
    const int manifolds = contacts.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *contacts.getManifoldByIndexInternal(m);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const btCollisionObject* own = &Bullet(*points[i]);
            const bool first = manifold.getBody0() == own;
            if (!first && manifold.getBody1() != own) {
                continue;
            }
            const btCollisionObject* other = first ? manifold.getBody1() : manifold.getBody0();
            btVector3 normal(0, 0, 0);
            for (int c = 0; c < manifold.getNumContacts(); ++c) {
                const btManifoldPoint& contact = manifold.getContactPoint(c);
                if (contact.getDistance() <= SupportDistance) {
                    // Bullet's normal points from the second body to the first.
                    normal += first ? contact.m_normalWorldOnB : -contact.m_normalWorldOnB;
                }
            }
            if (normal.length2() < 1e-12f) {
                continue;
            }
            Support& support = supports_[i];
            // Touching two things at once: the last one holds it; a ring point meets one
            // pillar top at a time.
            support.held = true;
            any = true;
            support.normal = normal.normalized();
            const btRigidBody* moving = btRigidBody::upcast(other);
            support.speed = moving != nullptr ? moving->getLinearVelocity().dot(support.normal) : 0.0f;
        }
    }
    return any;
}

void SoftBodySprings::DampSpin(const std::vector<Rigidbody*>& points, const btVector3& normal, float factor) {
    // The ring's turning about its centre of mass, in its plane, as a rigid body would have it:
    // taken out in part, its motion as a whole and its deformation left as they are. A ring of a
    // few points standing on the ground rocks on its corners for many seconds otherwise.
    float mass = 0.0f;
    btVector3 centre(0, 0, 0);
    btVector3 momentum(0, 0, 0);
    for (Rigidbody* point : points) {
        const btRigidBody& body = Bullet(*point);
        const float m = 1.0f / body.getInvMass();
        mass += m;
        centre += m * body.getCenterOfMassPosition();
        momentum += m * body.getLinearVelocity();
    }
    centre /= mass;
    const btVector3 drift = momentum / mass;
    float spin = 0.0f;
    float inertia = 0.0f;
    for (Rigidbody* point : points) {
        const btRigidBody& body = Bullet(*point);
        const float m = 1.0f / body.getInvMass();
        const btVector3 arm = body.getCenterOfMassPosition() - centre;
        spin += m * arm.cross(body.getLinearVelocity() - drift).dot(normal);
        inertia += m * (arm - normal * arm.dot(normal)).length2();
    }
    if (inertia <= 0.0f) {
        return;
    }
    const btVector3 turn = normal * (factor * spin / inertia);
    for (Rigidbody* point : points) {
        btRigidBody& body = Bullet(*point);
        body.setLinearVelocity(body.getLinearVelocity() -
                               turn.cross(body.getCenterOfMassPosition() - centre));
    }
}

void SoftBodySprings::Assemble(const std::vector<Rigidbody*>& points, float stiffness, float damping,
                               Vector3 gravityStep, float deltaTime) {
    // Implicit Euler for the whole ring: the velocities after the springs solve
    //   M (v' - v) = dt * (spring forces at x + dt * v', damping c at v'),
    // linearised along each spring: (M + (dt c + dt^2 k) sum d d^T) v' = M v + dt * forces(x).
    // A body resting on something gets, in the same system, the support the contact will give
    // it (its speed along the normal, after gravity, is the other's): solved apart, the springs
    // would keep pressing it into the ground and the ring would sag far below its rest shape.
    // Only the lower triangle is kept: the factorisation reads nothing else. Its entries ahead of
    // a row's start are never written and stay zero.
    const std::size_t size = rhs_.size();
    for (std::size_t row = 0; row < size; ++row) {
        std::fill(matrix_.begin() + static_cast<std::ptrdiff_t>(row * size + rowStarts_[row]),
                  matrix_.begin() + static_cast<std::ptrdiff_t>(row * size + row + 1), 0.0);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const btRigidBody& body = Bullet(*points[i]);
        const btVector3 gravity = GravityOn(*points[i], gravityStep);
        const double mass = 1.0 / static_cast<double>(body.getInvMass());
        const btVector3 velocity = body.getLinearVelocity();
        const Support& support = supports_[i];
        const double hold = SupportStiffness * mass;
        // What the body's speed along the normal must be before gravity is added.
        const double target = static_cast<double>(support.speed - gravity.dot(support.normal));
        for (std::size_t r = 0; r < 3; ++r) {
            const int row = static_cast<int>(r);
            matrix_[(3 * i + r) * size + 3 * i + r] = mass;
            rhs_[3 * i + r] = mass * static_cast<double>(velocity[row]);
            if (!support.held) {
                continue;
            }
            const double nr = static_cast<double>(support.normal[row]);
            rhs_[3 * i + r] += hold * target * nr;
            for (std::size_t c = 0; c <= r; ++c) {
                matrix_[(3 * i + r) * size + 3 * i + c] +=
                    hold * nr * static_cast<double>(support.normal[static_cast<int>(c)]);
            }
        }
    }
    const double coupling =
        static_cast<double>(deltaTime) * static_cast<double>(damping + deltaTime * stiffness);
    for (const Spring& spring : springs_) {
        const btVector3 delta = Bullet(*points[spring.b]).getCenterOfMassPosition() -
                                Bullet(*points[spring.a]).getCenterOfMassPosition();
        const float length = delta.length();
        if (length < 1e-6f) {
            continue;
        }
        const btVector3 direction = delta / length;
        const btVector3 pull = direction * (deltaTime * stiffness * (length - spring.rest));
        for (std::size_t r = 0; r < 3; ++r) {
            const int row = static_cast<int>(r);
            rhs_[3 * spring.a + r] += static_cast<double>(pull[row]);
            rhs_[3 * spring.b + r] -= static_cast<double>(pull[row]);
            for (std::size_t c = 0; c < 3; ++c) {
                const double block = coupling * static_cast<double>(direction[row]) *
                                     static_cast<double>(direction[static_cast<int>(c)]);
                if (c <= r) {
                    matrix_[(3 * spring.a + r) * size + 3 * spring.a + c] += block;
                    matrix_[(3 * spring.b + r) * size + 3 * spring.b + c] += block;
                }
                // Of the two coupling blocks, the one below the diagonal.
                if (spring.a > spring.b) {
                    matrix_[(3 * spring.a + r) * size + 3 * spring.b + c] -= block;
                } else {
                    matrix_[(3 * spring.b + r) * size + 3 * spring.a + c] -= block;
                }
            }
        }
    }
}

void SoftBodySprings::SolveSystem() {
    // Cholesky: the lower triangle becomes L with L L^T = A, then the two triangular solves. Only
    // the columns from each row's start on are visited: the others hold zeros in A and in L.
    const std::size_t size = rhs_.size();
    for (std::size_t j = 0; j < size; ++j) {
        double diagonal = matrix_[j * size + j];
        for (std::size_t k = rowStarts_[j]; k < j; ++k) {
            diagonal -= matrix_[j * size + k] * matrix_[j * size + k];
        }
        diagonal = std::sqrt(diagonal);
        matrix_[j * size + j] = diagonal;
        for (std::size_t i = j + 1; i < size; ++i) {
            if (rowStarts_[i] > j) {
                continue;
            }
            double value = matrix_[i * size + j];
            for (std::size_t k = std::max(rowStarts_[i], rowStarts_[j]); k < j; ++k) {
                value -= matrix_[i * size + k] * matrix_[j * size + k];
            }
            matrix_[i * size + j] = value / diagonal;
        }
    }
    for (std::size_t i = 0; i < size; ++i) {
        double value = rhs_[i];
        for (std::size_t k = rowStarts_[i]; k < i; ++k) {
            value -= matrix_[i * size + k] * rhs_[k];
        }
        rhs_[i] = value / matrix_[i * size + i];
    }
    for (std::size_t i = size; i-- > 0;) {
        double value = rhs_[i];
        for (std::size_t k = i + 1; k < size; ++k) {
            if (rowStarts_[k] <= i) {
                value -= matrix_[k * size + i] * rhs_[k];
            }
        }
        rhs_[i] = value / matrix_[i * size + i];
    }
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

}  // namespace Engine
