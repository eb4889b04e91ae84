#include "engine/physics/PresizedDispatcher.hpp"

namespace Engine {

namespace {

// Far above a crowded scene of this game (the bird's eleven bodies against a few course objects).
constexpr int manifolds = 512;

}  // namespace

PresizedDispatcher::PresizedDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    m_manifoldsPtr.reserve(manifolds);
}

}  // namespace Engine
