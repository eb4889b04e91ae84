/*
 * Decides which pairs Bullet's broadphase passes on, first by group bits and then by the
 * PhysicsHandle behind each object.
 */
#include "engine/physics/CollisionFilter.hpp"

#include "engine/physics/PhysicsHandle.hpp"

namespace Engine {

int CollisionFilter::MaskOf(int group) {
    switch (group) {
        case StaticSolid:
        case KinematicSolid:
            // The masks are kept symmetric, since needBroadphaseCollision asks both sides: a bit
            // added to one group's mask has no effect until the other group lists it back.
            return DynamicSolid | DynamicTrigger;
        case DynamicSolid:
            return StaticSolid | KinematicSolid | DynamicSolid | StaticTrigger | DynamicTrigger;
        case StaticTrigger:
            return DynamicSolid;
        case DynamicTrigger:
            return StaticSolid | KinematicSolid | DynamicSolid;
        default:
            return 0;
    }
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
        return false;
    }
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const auto* handle0 = static_cast<const PhysicsHandle*>(object0->getUserPointer());
    const auto* handle1 = static_cast<const PhysicsHandle*>(object1->getUserPointer());
    if (handle0 == nullptr || handle1 == nullptr) {
        return true;
    }
    if (handle0->ignoreGroup != 0 && handle0->ignoreGroup == handle1->ignoreGroup) {
        return false;
    }
    // Two loose colliders both have a null body, so without the null test they would count as
    // parts of one body and be rejected.
    return handle0->body == nullptr || handle0->body != handle1->body;
}

}  // namespace Engine
