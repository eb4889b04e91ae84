#pragma once

#include <btBulletDynamicsCommon.h>

namespace Engine {

// Which Bullet objects may touch. The group bits say what kind of object it is; on top of
// them, objects of one body never touch each other, nor do objects sharing an ignore group.
class CollisionFilter : public btOverlapFilterCallback {
public:
    enum Group : int {
        StaticSolid = 1 << 0,
        KinematicSolid = 1 << 1,
        DynamicSolid = 1 << 2,
        // Static triggers and triggers riding a kinematic body.
        StaticTrigger = 1 << 3,
        DynamicTrigger = 1 << 4,
    };

    // Contacts are worth finding only where something moves on its own: between two static or
    // kinematic objects nothing is reported, and triggers never report each other.
    static int MaskOf(int group);

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace Engine
