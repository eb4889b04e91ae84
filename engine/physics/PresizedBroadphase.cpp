#include "engine/physics/PresizedBroadphase.hpp"

#include <array>

namespace Engine {

namespace {

// Apart by more than a box, so the throwaway proxies never overlap and make no pairs.
constexpr float spacing = 4.0f;

}  // namespace

PresizedBroadphase::PresizedBroadphase(btOverlappingPairCache* pairs) : btDbvtBroadphase(pairs) {
    // Proxies added to the empty tree and taken out again leave it empty and their blocks in the
    // allocator's lists. The id counter is put back, so the world's objects get the ids they
    // would have had.
    std::array<btBroadphaseProxy*, objects> proxies{};
    for (int i = 0; i < objects; ++i) {
        const btVector3 min(static_cast<float>(i) * spacing, 0.0f, 0.0f);
        const btVector3 max = min + btVector3(1.0f, 1.0f, 1.0f);
        proxies[static_cast<std::size_t>(i)] =
            createProxy(min, max, BOX_SHAPE_PROXYTYPE, nullptr, 1, 1, nullptr);
    }
    for (btBroadphaseProxy* proxy : proxies) {
        destroyProxy(proxy, nullptr);
    }
    m_gid = 0;
    // The stack the step's search of one tree against the other walks grows with the trees'
    // depth where they overlap: room for a pair of nodes an object, far above this game's.
    for (btDbvt& set : m_sets) {
        set.m_stkStack.reserve(2 * objects);
    }
}

}  // namespace Engine
