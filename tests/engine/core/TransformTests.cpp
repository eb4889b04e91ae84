/*
 * Checks how transforms combine through a parent, what reparenting preserves, and how the
 * hierarchy protects itself and is torn down. Positions are compared with a small tolerance, since
 * they pass through rotations whose results are rarely exact. The fixture gives each test a
 * Runtime of its own to create objects in, and no test needs to step it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

using namespace Engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class Transforms : public ::testing::Test {
protected:
    Runtime runtime;
};

TEST_F(Transforms, WorldPositionComposesParentScaleRotationAndPosition) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});

    // Scale comes first, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns to
    // (0, 2, 0) and moves to (10, 2, 0).
    ExpectNear(child.transform().position(), {10, 2, 0});
    ExpectNear(child.transform().InverseTransformPoint(child.transform().position()), {0, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});

    child.transform().SetPosition({10, -4, 0});
    // The same path backwards: subtracting the parent's position leaves (0, -4, 0), turning back
    // by 90 degrees gives (-4, 0, 0), and halving gives (-2, 0, 0).
    ExpectNear(child.transform().localPosition(), {-2, 0, 0});
    EXPECT_NEAR(child.transform().eulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(Transforms, ReparentingKeepsWorldPoseOrLocalValues) {
    GameObject& a = GameObject::Create("A");
    a.transform().SetPosition({5, 5, 0});
    GameObject& b = GameObject::Create("B");
    b.transform().SetPosition({1, 2, 3});

    // By default the world pose is kept and the local position is recomputed: (1, 2, 3) - (5, 5,
    // 0) = (-4, -3, 3).
    b.transform().SetParent(&a.transform());
    ExpectNear(b.transform().position(), {1, 2, 3});
    ExpectNear(b.transform().localPosition(), {-4, -3, 3});
    EXPECT_EQ(a.transform().childCount(), 1u);
    EXPECT_EQ(&b.transform().root(), &a.transform());

    // With false the local values are kept instead, so the object jumps to where they place it
    // without a parent.
    b.transform().SetParent(nullptr, false);
    ExpectNear(b.transform().position(), {-4, -3, 3});
    EXPECT_EQ(a.transform().childCount(), 0u);
}

TEST_F(Transforms, ParentingUnderOwnDescendantIsRefused) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B", &a.transform());
    // Accepting this would close a loop in which neither object has a root. The call leaves both
    // links unchanged.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(Transforms, DestroyingAParentDestroysItsChildren) {
    GameObject& a = GameObject::Create("A");
    Weak<GameObject> child(GameObject::Create("B", &a.transform()));
    DestroyImmediate(a);
    EXPECT_FALSE(child);
}

}  // namespace
