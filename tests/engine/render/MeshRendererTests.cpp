/*
 * Checks how a MeshRenderer keeps its material list and how it computes world bounds. The
 * materials are stack objects that the renderer refers to by address, so the tests compare
 * pointers. The bounds test takes one renderer through having no mesh, a turned capsule and a
 * turned box, all under a moved and doubled parent.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"

using namespace Engine;

namespace {

TEST(RenderMeshRenderer, SetSharedMaterialFillsAnEmptyListWithOneSlot) {
    Runtime runtime;
    Material stone;
    MeshRenderer& renderer = GameObject::Create("Pillar").AddComponent<MeshRenderer>();
    // With no slots, sharedMaterial() answers null instead of reading a first element.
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

TEST(RenderMeshRenderer, BoundsHoldTheTurnedAndScaledUnitShape) {
    Runtime runtime;
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    MeshRenderer& renderer = GameObject::Create("Shape", &parent.transform()).AddComponent<MeshRenderer>();
    const Bounds empty = renderer.bounds();
    EXPECT_TRUE(empty.center == Vector3(10.0f, 0.0f, 0.0f)) << "no mesh: an empty box at the position";
    EXPECT_TRUE(empty.extents == Vector3::zero());
    Mesh mesh;
    mesh.shape = MeshShape::Capsule;
    renderer.mesh = &mesh;
    // The parent's scale doubles this offset, so the centre moves to (10, 0 + 2 * 1, 0) = (10, 2,
    // 0).
    renderer.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    renderer.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // The capsule, 2 tall along its y, lies along the world x, doubled by the parent.
    const Bounds lying = renderer.bounds();
    EXPECT_TRUE(lying.center == Vector3(10.0f, 2.0f, 0.0f)) << lying.center;
    EXPECT_TRUE(lying.extents == Vector3(2.0f, 1.0f, 1.0f)) << lying.extents;
    mesh.shape = MeshShape::Box;
    renderer.transform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    // Half of the unit box, turned 45 degrees about y, reaches 0.5 * sqrt(2), about 0.707, along x
    // and z. The parent's scale of 2 makes that about 1.414, while y stays at 2 * 0.5 = 1.
    const float diagonal = 2.0f * 0.5f * std::sqrt(2.0f);
    EXPECT_TRUE(renderer.bounds().extents == Vector3(diagonal, 1.0f, diagonal)) << renderer.bounds().extents;
}

}  // namespace
