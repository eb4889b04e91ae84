#include "engine/physics/PresizedSolver.hpp"

namespace Engine {

namespace {

// Far above a busy scene of this game (the bird's eleven bodies against a few course objects,
// a few points each); every pool is a few tens of kilobytes.
constexpr int bodies = 128;
constexpr int contacts = 512;

}  // namespace

PresizedSolver::PresizedSolver() {
    m_tmpSolverBodyPool.reserve(bodies);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_orderTmpConstraintPool.reserve(contacts);
    // Up to two friction directions per contact.
    m_tmpSolverContactFrictionConstraintPool.reserve(2 * contacts);
    m_orderFrictionConstraintPool.reserve(2 * contacts);
}

}  // namespace Engine
