/*
 * Checks that SetLayer changes one object or its whole subtree, and that a layer outside the range
 * throws and leaves the layers as they were. Each case starts its own Runtime and builds a small
 * Tree in it, so a layer set in one case can't reach the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "game/utils/SceneObjectExtension.hpp"

using VeltranUtils::SceneObject::SceneObjectExtension;

namespace {

// A root with a child, an inactive child and a grandchild under the inactive one.
struct Tree {
    Engine::GameObject& root = Engine::GameObject::Create("Root");
    Engine::GameObject& child = Engine::GameObject::Create("Child", &root.transform());
    Engine::GameObject& hidden = Engine::GameObject::Create("Hidden", &root.transform());
    Engine::GameObject& grandchild = Engine::GameObject::Create("Grandchild", &hidden.transform());

    // Hidden is switched off so that a walk which skips inactive objects, or what lies below them,
    // fails the tests.
    Tree() { hidden.SetActive(false); }
};

TEST(SceneObjectExtension, SetLayerReachesEveryDescendantOnlyWhenAsked) {
    struct Case {
        bool includeChildren;
        int belowLayer;
    };
    for (const Case test : {Case{true, 9}, Case{false, 0}}) {
        SCOPED_TRACE(test.includeChildren);
        Engine::Runtime runtime;
        Tree tree;
        SceneObjectExtension::SetLayer(tree.root, 9, test.includeChildren);
        EXPECT_EQ(tree.root.layer(), 9);
        EXPECT_EQ(tree.child.layer(), test.belowLayer);
        EXPECT_EQ(tree.hidden.layer(), test.belowLayer);
        EXPECT_EQ(tree.grandchild.layer(), test.belowLayer);
    }
}

TEST(SceneObjectExtension, ALayerOutOfRangeChangesNothing) {
    Engine::Runtime runtime;
    Tree tree;
    // Layer 4 differs from the 0 an untouched object has, so both a partial change and a reset by
    // the refused calls would show.
    SceneObjectExtension::SetLayer(tree.root, 4, true);
    for (const int layer : {-1, Engine::GameObject::LayerCount}) {
        SCOPED_TRACE(layer);
        EXPECT_THROW(SceneObjectExtension::SetLayer(tree.root, layer, true),
                     Engine::ArgumentOutOfRangeException);
        EXPECT_EQ(tree.root.layer(), 4);
        EXPECT_EQ(tree.grandchild.layer(), 4);
    }
    // LayerCount - 1, here 31, is the highest layer accepted, so LayerCount itself is the first
    // one refused at the top.
    SceneObjectExtension::SetLayer(tree.child, Engine::GameObject::LayerCount - 1, false);
    EXPECT_EQ(tree.child.layer(), 31);
}

}  // namespace
