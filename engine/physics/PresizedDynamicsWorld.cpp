#include "engine/physics/PresizedDynamicsWorld.hpp"

#include "engine/physics/PresizedBroadphase.hpp"

namespace Engine {

namespace {

// One or two a swept body; far above the bird's eleven.
constexpr int predictiveContacts = 128;
// As many as the broadphase has room for.
constexpr int objects = PresizedBroadphase::objects;

}  // namespace

PresizedDynamicsWorld::PresizedDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                             btConstraintSolver* solver,
                                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    m_predictiveManifolds.reserve(predictiveContacts);
    m_collisionObjects.reserve(objects);
    m_nonStaticRigidBodies.reserve(objects);
    // Each island goes to the solver as it is found, instead of being gathered with others into
    // lists that grow whenever the islands are bigger than ever. The islands do not touch one
    // another, so the solver's answer is the same.
    getSolverInfo().m_minimumSolverBatchSize = 1;
}

void PresizedDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    // As Bullet's own, but the list is emptied with resize, which keeps its room.
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    }
    m_predictiveManifolds.resize(0);
    if (m_nonStaticRigidBodies.size() > 0) {
        createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
    }
}

}  // namespace Engine
