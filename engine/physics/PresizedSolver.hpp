#pragma once

#include <btBulletDynamicsCommon.h>

namespace Engine {

// Bullet's sequential-impulse solver with its working pools reserved up front. The solver keeps
// a pool's room between steps but grows it whenever a step holds more contacts than any before,
// and that first busy step would allocate in the middle of a match.
class PresizedSolver : public btSequentialImpulseConstraintSolver {
public:
    PresizedSolver();
};

}  // namespace Engine
