/*
 * Checks ObjectPool's life cycle: objects are built ahead and kept inactive under the pool,
 * enabled by Spawn, then disabled and taken back by the Despawn functions. The fixture fills a
 * pool of three with recorders that write lifecycle calls to a shared journal, so tests can tell a
 * reused object from a newly built one. Spawn order decides which object is oldest, and return
 * order decides which is reused next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "tests/support/LifecycleRecorder.hpp"

using namespace Engine;
using ::testing::ElementsAre;
using TestSupport::LifecycleRecorder;

namespace {

class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        pool = &GameObject::Create("Pillar Pool").AddComponent<ObjectPool>();
        pool->Fill(
            [this](Transform& parent) -> GameObject& {
                // The counter gives the names Pillar 0 to Pillar 2, which also prefix the journal
                // entries.
                GameObject& made = GameObject::Create("Pillar " + std::to_string(made_++), &parent);
                made.AddComponent<LifecycleRecorder>(journal, made.name());
                return made;
            },
            3);
        // Drops what was recorded during the fill, so tests see just the calls that follow.
        journal.clear();
    }

    // Declared before runtime and so destroyed after it, because the recorders living in the
    // runtime were handed this journal.
    std::vector<std::string> journal;
    Runtime runtime;
    ObjectPool* pool = nullptr;
    int made_ = 0;
};

TEST_F(Pools, FilledAheadWithInactiveObjectsUnderThePool) {
    EXPECT_EQ(pool->poolName(), "Pillar Pool");
    EXPECT_EQ(pool->capacity(), 3u);
    EXPECT_EQ(pool->availableCount(), 3u);
    ASSERT_EQ(pool->poolTransform().childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(pool->poolTransform().GetChild(i).gameObject().activeSelf());
    }
}

TEST_F(Pools, SpawnEnablesAtALocalPoseUnderTheParentAndRunsOutAtCapacity) {
    GameObject& course = GameObject::Create("Course");
    course.transform().SetPosition({100, 0, 0});
    GameObject* spawned = pool->Spawn({5, 2, 0}, Quaternion::Euler(0, 0, 90), &course.transform());
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_EQ(spawned->transform().parent(), &course.transform());
    // The pose is local to the parent: 100 + 5 = 105.
    EXPECT_TRUE(spawned->transform().position() == Vector3(105, 2, 0));
    // Awake ran when the pool was filled; a spawn only enables.
    EXPECT_THAT(journal, ElementsAre("Pillar 0.OnEnable"));

    EXPECT_NE(pool->Spawn({}), nullptr);
    EXPECT_NE(pool->Spawn({}), nullptr);
    // An exhausted pool answers null rather than growing or taking back an object in use.
    EXPECT_EQ(pool->Spawn({}), nullptr);
    EXPECT_EQ(pool->activeCount(), 3u);
}

TEST_F(Pools, DespawnOldestTakesBackInSpawnOrderAndReturnsToThePool) {
    GameObject& course = GameObject::Create("Course");
    GameObject* first = pool->Spawn({}, Quaternion::identity(), &course.transform());
    GameObject* second = pool->Spawn({});
    ASSERT_TRUE(pool->DespawnOldest());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &pool->poolTransform());
    EXPECT_TRUE(second->activeSelf());

    // A despawned object waits behind the ones never used, then comes back enabled again.
    GameObject* third = pool->Spawn({});
    // Pillar 2 was waiting when Pillar 0 came back behind it, so this second spawn gets Pillar 0.
    GameObject* again = pool->Spawn({});
    EXPECT_NE(third, first);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Pillar 0.OnEnable"), 2);
}

TEST_F(Pools, DespawnAllAndDespawnOneKeepTheOthersInOrder) {
    GameObject* a = pool->Spawn({});
    GameObject* b = pool->Spawn({});
    GameObject* c = pool->Spawn({});
    EXPECT_TRUE(pool->Despawn(*b));
    EXPECT_FALSE(pool->Despawn(*b));
    // With b gone from the middle, a is still the oldest and c stays active.
    ASSERT_TRUE(pool->DespawnOldest());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(c->activeSelf());
    pool->DespawnAll();
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(pool->activeCount(), 0u);
    EXPECT_FALSE(pool->DespawnOldest());
    EXPECT_EQ(pool->availableCount(), 3u);
}

}  // namespace
