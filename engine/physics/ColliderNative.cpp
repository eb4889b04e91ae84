// The padded shapes below emit Bullet's inline box code here, where g++ -O2 misreads a local
// that Bullet's getPlane fills through a reference; the warning is about Bullet's header.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "engine/physics/ColliderNative.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Bullet keeps a margin inside boxes; thin boxes need a thinner one or they turn inside out.
constexpr float BoxMargin = 0.04f;

// Shapes report bounds grown by Bullet's contact breaking threshold. Inside a compound, a
// child whose bounds stop touching the other object loses its contact points at once; without
// the padding a child resting exactly on a surface would lose and regain its contact whenever
// it rose a hair, and the pair would start over.
template <class Shape>
class Padded final : public Shape {
public:
    using Shape::Shape;
    void getAabb(const btTransform& transform, btVector3& min, btVector3& max) const override {
        Shape::getAabb(transform, min, max);
        const btVector3 padding(gContactBreakingThreshold, gContactBreakingThreshold,
                                gContactBreakingThreshold);
        min -= padding;
        max += padding;
    }
};

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

std::unique_ptr<btCollisionShape> Capsule(int axis, float radius, float cylinderHeight) {
    switch (axis) {
        case 0:
            return std::make_unique<Padded<btCapsuleShapeX>>(radius, cylinderHeight);
        case 2:
            return std::make_unique<Padded<btCapsuleShapeZ>>(radius, cylinderHeight);
        default:
            return std::make_unique<Padded<btCapsuleShape>>(radius, cylinderHeight);
    }
}

}  // namespace

std::unique_ptr<btCollisionShape> Collider::Native::BuildShape(const Collider& collider, Vector3 scale) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        const btVector3 half(std::fabs(box->size().x * scale.x) * 0.5f,
                             std::fabs(box->size().y * scale.y) * 0.5f,
                             std::fabs(box->size().z * scale.z) * 0.5f);
        auto shape = std::make_unique<Padded<btBoxShape>>(half);
        shape->setMargin(std::min(BoxMargin, half[half.minAxis()] * 0.5f));
        return shape;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        const float largest = MaxAbs(MaxAbs(scale.x, scale.y), scale.z);
        return std::make_unique<Padded<btSphereShape>>(std::fabs(sphere->radius()) * largest);
    }
    const auto& capsule = dynamic_cast<const CapsuleCollider&>(collider);
    const int axis = capsule.direction();
    const float along = axis == 0 ? scale.x : axis == 2 ? scale.z : scale.y;
    const float across = axis == 0   ? MaxAbs(scale.y, scale.z)
                         : axis == 2 ? MaxAbs(scale.x, scale.y)
                                     : MaxAbs(scale.x, scale.z);
    const float radius = std::fabs(capsule.radius()) * across;
    const float height = std::fabs(capsule.height() * along);
    return Capsule(axis, radius, std::max(0.0f, height - 2.0f * radius));
}

}  // namespace Engine
