#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

using namespace Engine;

namespace {

TEST(RenderMeshRenderer, SetSharedMaterialFillsAnEmptyListWithOneSlot) {
    Runtime runtime;
    Material stone;
    MeshRenderer& renderer = GameObject::Create("Pillar").AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    renderer.SetSharedMaterial(&stone);
    ASSERT_EQ(renderer.sharedMaterials().size(), 1u);
    EXPECT_EQ(renderer.sharedMaterial(), &stone);
}

TEST(RenderMeshRenderer, SetSharedMaterialReplacesOnlyTheFirstSlotAndCopiesNothing) {
    Runtime runtime;
    Material stone;
    Material moss;
    Material gold;
    gold.color = {1, 0.8f, 0, 1};
    MeshRenderer& renderer = GameObject::Create("Pillar").AddComponent<MeshRenderer>();
    renderer.SetSharedMaterials({&stone, &moss});
    renderer.SetSharedMaterial(&gold);
    ASSERT_EQ(renderer.sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer.sharedMaterials()[0], &gold);
    EXPECT_EQ(renderer.sharedMaterials()[1], &moss);
    // Shared: a change to the material shows through every renderer that uses it.
    gold.color = Color::red();
    EXPECT_EQ(renderer.sharedMaterial()->color, Color::red());
}

}  // namespace
