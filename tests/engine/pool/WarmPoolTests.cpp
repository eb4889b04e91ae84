// Built into a test binary of its own that counts every heap allocation (the bench's counting
// operator new), so that the other tests do not pay for it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/AllocationCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/tween/RigidbodyTweens.hpp"
#include "engine/tween/Tweener.hpp"

using namespace Engine;

namespace {

// A course object as the game pools them: a kinematic body with a solid and a trigger on
// children, a loose static collider beside them, and a renderer.
GameObject& MakeObstacle(Transform& parent, int index) {
    GameObject& root = GameObject::Create("Obstacle " + std::to_string(index), &parent);
    root.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& solid = GameObject::Create("Solid", &root.transform());
    solid.AddComponent<BoxCollider>().SetSize({1.0f, 2.0f, 1.0f});
    solid.AddComponent<MeshRenderer>();
    GameObject& trigger = GameObject::Create("Trigger", &root.transform());
    SphereCollider& sphere = trigger.AddComponent<SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetRadius(0.3f);
    return root;
}

GameObject& MakePost(Transform& parent) {
    GameObject& post = GameObject::Create("Post", &parent);
    post.AddComponent<CapsuleCollider>().SetHeight(3.0f);
    post.AddComponent<MeshRenderer>();
    return post;
}

// Pools are filled before play so that nothing is made during it: taking an object out for the
// first time (more of them in the world than ever before) allocates nothing.
TEST(WarmPools, ObjectsOutForTheFirstTimeAllocateNothing) {
    Runtime runtime;
    constexpr std::size_t capacity = 16;
    ObjectPool& obstacles = GameObject::Create("Obstacle Pool").AddComponent<ObjectPool>();
    int made = 0;
    obstacles.Fill([&made](Transform& parent) -> GameObject& { return MakeObstacle(parent, made++); },
                   capacity);
    ObjectPool& posts = GameObject::Create("Post Pool").AddComponent<ObjectPool>();
    posts.Fill([](Transform& parent) -> GameObject& { return MakePost(parent); }, capacity);
    Material material;
    std::vector<MeshRenderer*> renderers;
    renderers.reserve(4);

    // The world and the engine's registries come with the first object out; a few frames run.
    const auto spawnRow = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const float x = static_cast<float>(i) * 3.0f;
            GameObject* obstacle = obstacles.Spawn({x, 0.0f, 0.0f});
            GameObject* post = posts.Spawn({x, 5.0f, 0.0f});
            ASSERT_NE(obstacle, nullptr);
            ASSERT_NE(post, nullptr);
            renderers.clear();
            obstacle->GetComponentsInChildren(renderers, true);
            post->GetComponentsInChildren(renderers, true);
            for (MeshRenderer* renderer : renderers) {
                renderer->SetSharedMaterial(&material);
            }
        }
    };
    spawnRow(2);
    runtime.StepFrames(3);
    obstacles.DespawnAll();
    posts.DespawnAll();

    const std::uint64_t before = Bench::AllocationCount();
    spawnRow(capacity);
    obstacles.DespawnAll();
    posts.DespawnAll();
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
}

// A course whose pooled objects all start moving and turning at once, more tweens running than
// ever before, takes them from what the load made.
TEST(WarmPools, PrewarmedBodyTweensStartWithoutAllocating) {
    Runtime runtime;
    constexpr std::size_t bodies = 12;
    std::vector<Rigidbody*> moving;
    for (std::size_t i = 0; i < bodies; ++i) {
        GameObject& body = GameObject::Create("Moving " + std::to_string(i));
        moving.push_back(&body.AddComponent<Rigidbody>());
        moving.back()->SetIsKinematic(true);
    }
    std::vector<Tweener<Vector3>> moves(bodies);
    std::vector<Tweener<Vector3>> turns(bodies);
    RigidbodyTweens::Prewarm(bodies);
    runtime.StepFrames(1);

    const std::uint64_t before = Bench::AllocationCount();
    for (std::size_t i = 0; i < bodies; ++i) {
        moves[i] = RigidbodyTweens::Move(*moving[i], {0.0f, 2.0f, 0.0f}, 1.0f);
        turns[i] = RigidbodyTweens::Rotate(*moving[i], {0.0f, 0.0f, 30.0f}, 1.0f);
        moves[i].Play();
        turns[i].Play();
    }
    runtime.StepFrames(2);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
}

}  // namespace
