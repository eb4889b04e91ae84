#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

// Both libraries store x, y, z (, w) in the same order and use the same quaternion product.
inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace Engine
