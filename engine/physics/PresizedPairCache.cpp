#include "engine/physics/PresizedPairCache.hpp"

#include <vector>

namespace Engine {

namespace {

// Far above a crowded scene of this game (the bird's eleven bodies near a few course objects).
constexpr int pairs = 256;

}  // namespace

PresizedPairCache::PresizedPairCache() {
    // The tables take their room only by holding pairs: add that many between throwaway proxies
    // and take them out again, which keeps the room.
    std::vector<btBroadphaseProxy> proxies(pairs + 1);
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        proxies[i].m_uniqueId = static_cast<int>(i) + 1;
        proxies[i].m_collisionFilterGroup = proxies[i].m_collisionFilterMask = -1;
    }
    for (int i = 0; i < pairs; ++i) {
        addOverlappingPair(&proxies[0], &proxies[static_cast<std::size_t>(i) + 1]);
    }
    for (int i = 0; i < pairs; ++i) {
        removeOverlappingPair(&proxies[0], &proxies[static_cast<std::size_t>(i) + 1], nullptr);
    }
}

}  // namespace Engine
