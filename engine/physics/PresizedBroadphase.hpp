#pragma once

#include <btBulletDynamicsCommon.h>

namespace Engine {

// Bullet's dynamic AABB tree broadphase with the blocks of many objects made up front. Each
// object that enters takes a proxy and two tree nodes, which Bullet's allocator recycles once
// freed; the first time more objects are in the world than ever before (a pooled obstacle's
// first spawn late in a match), they would come from the heap.
class PresizedBroadphase : public btDbvtBroadphase {
public:
    // Far above a crowded scene of this game (the bird's eleven bodies and a few tens of course
    // objects).
    static constexpr int objects = 256;

    explicit PresizedBroadphase(btOverlappingPairCache* pairs);
};

}  // namespace Engine
