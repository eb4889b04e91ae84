#pragma once

#include <btBulletDynamicsCommon.h>

namespace Engine {

// Bullet's cache of overlapping broadphase pairs with room for many pairs from the start. Bullet
// grows its pair list and hash tables, and never shrinks them, only when more pairs overlap than
// ever before; that first crowded step would allocate in the middle of a match.
class PresizedPairCache : public btHashedOverlappingPairCache {
public:
    PresizedPairCache();
};

}  // namespace Engine
