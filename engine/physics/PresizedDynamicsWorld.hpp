#pragma once

#include <btBulletDynamicsCommon.h>

namespace Engine {

// Bullet's discrete world, allocation-free once running: its lists of objects have room from the
// start, it keeps the room of its list of predictive contacts (the contacts that continuous
// collision foresees), which Bullet empties with its memory at every step, and hands islands to
// the solver without gathering them.
class PresizedDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    PresizedDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                          btConstraintSolver* solver, btCollisionConfiguration* configuration);

protected:
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace Engine
