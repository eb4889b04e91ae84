/*
 * Checks that the registry of drawable components follows their state: enabling, activating,
 * disabling, deactivating and destroying. The same tests run for mesh, sprite, particle and trail
 * components, whose lists are kept apart by type. They act on game objects and then look at the
 * current runtime's registry, without registering anything themselves.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/DrawableRegistry.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"

using namespace Engine;

namespace {

template <class T>
class RenderDrawableRegistry : public ::testing::Test {
protected:
    static bool Listed(const T& drawable) {
        // There may be no registry yet, which counts as nothing listed, here and in Count.
        const DrawableRegistry* registry = DrawableRegistry::Find();
        if (registry == nullptr) {
            return false;
        }
        const std::vector<T*>& all = registry->template All<T>();
        return std::find(all.begin(), all.end(), &drawable) != all.end();
    }
    static std::size_t Count() {
        const DrawableRegistry* registry = DrawableRegistry::Find();
        return registry != nullptr ? registry->template All<T>().size() : 0;
    }

    Runtime runtime;
};

using DrawableKinds = ::testing::Types<MeshRenderer, SpriteRenderer, ParticleSystem, TrailRenderer>;
// Repeats each test per type. The fixture is then a dependent base class, so the tests reach its
// members through this->.
TYPED_TEST_SUITE(RenderDrawableRegistry, DrawableKinds);

TYPED_TEST(RenderDrawableRegistry, ListsExactlyTheActiveAndEnabledOnesInTheOrderTheyWereEnabled) {
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    TypeParam& a = first.AddComponent<TypeParam>();
    TypeParam& b = second.AddComponent<TypeParam>();
    // Asserted because the next line dereferences the registry and takes front(), which is
    // undefined on an empty list.
    ASSERT_EQ(this->Count(), 2u);
    EXPECT_EQ(DrawableRegistry::Find()->template All<TypeParam>().front(), &a);

    a.SetEnabled(false);
    EXPECT_FALSE(this->Listed(a));
    // One leaves by its component and the other by its object, and both ways must empty the list.
    second.SetActive(false);
    EXPECT_FALSE(this->Listed(b));
    EXPECT_EQ(this->Count(), 0u);

    // Back in the order of re-enabling: b first now.
    second.SetActive(true);
    a.SetEnabled(true);
    ASSERT_EQ(this->Count(), 2u);
    EXPECT_EQ(DrawableRegistry::Find()->template All<TypeParam>().front(), &b);
    EXPECT_EQ(DrawableRegistry::Find()->template All<TypeParam>().back(), &a);
}

TYPED_TEST(RenderDrawableRegistry, AComponentUnderAnInactiveParentOrDestroyedIsNotListed) {
    GameObject& parent = GameObject::Create("Pool");
    GameObject& child = GameObject::Create("Tile", &parent.transform());
    TypeParam& drawable = child.AddComponent<TypeParam>();
    ASSERT_TRUE(this->Listed(drawable));
    // The child's own active flag is not touched; being under an inactive parent is enough to drop
    // it.
    parent.SetActive(false);
    EXPECT_FALSE(this->Listed(drawable));
    parent.SetActive(true);
    ASSERT_TRUE(this->Listed(drawable));

    Destroy(child);
    // The destruction requested above takes effect during the step, so the count is read
    // afterwards.
    this->runtime.Step();
    EXPECT_EQ(this->Count(), 0u);
}

TYPED_TEST(RenderDrawableRegistry, EachRuntimeListsItsOwn) {
    GameObject::Create("Outer").AddComponent<TypeParam>();
    {
        Runtime inner;
        // The outer drawable still exists but belongs to another runtime's list, which is back in
        // use once this block ends.
        EXPECT_EQ(this->Count(), 0u);
        GameObject::Create("Inner").AddComponent<TypeParam>();
        EXPECT_EQ(this->Count(), 1u);
    }
    EXPECT_EQ(this->Count(), 1u);
}

}  // namespace
