#pragma once

#include <btBulletDynamicsCommon.h>

namespace Engine {

// Bullet's collision dispatcher with room in its list of contact manifolds from the start. The
// manifolds come from a pool filled up front, but the list of them grows whenever more pairs
// touch than ever before, and that first crowded step would allocate in the middle of a match.
class PresizedDispatcher : public btCollisionDispatcher {
public:
    explicit PresizedDispatcher(btCollisionConfiguration* configuration);
};

}  // namespace Engine
