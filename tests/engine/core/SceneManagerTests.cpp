/*
 * Exercises loading, replacing, holding back, abandoning and unloading scenes, mostly by comparing
 * one journal of events with the exact order expected. Requests are queued by the static
 * SceneManager calls and carried out by the Runtime's next Step, so a test asks, steps and then
 * looks. Lifecycle recorders on the built objects and the scene signals write to the same journal,
 * which is what lets their relative order be checked. Held asynchronous loads are followed through
 * their operation handles instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "tests/support/LifecycleRecorder.hpp"

using namespace Engine;
using ::testing::ElementsAre;
using TestSupport::LifecycleRecorder;

namespace {

// Registers two buildable scenes and journals the scene signals for every test. Build indices 0
// and 2 are taken, so a test that adds a scene needs another index, and 7 is unknown.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs when the scene is activated, not here, so the journal stays empty until
        // a load is stepped.
        SceneManager::AddToBuildSettings(0, "Boot", [this](Scene&) {
            GameObject& a = GameObject::Create("BootA");
            a.AddComponent<LifecycleRecorder>(journal, "bootA");
            GameObject::Create("BootB").AddComponent<LifecycleRecorder>(journal, "bootB");
        });
        SceneManager::AddToBuildSettings(2, "Gameplay", [this](Scene&) {
            GameObject::Create("Manager").AddComponent<LifecycleRecorder>(journal, "game");
        });
        // The signals share the recorders' journal. Separate lists would show that both happened,
        // but not which came first.
        SceneManager::sceneLoaded().Connect(
            [this](Scene& scene, LoadSceneMode) { journal.push_back("sceneLoaded(" + scene.name() + ")"); });
        SceneManager::sceneUnloaded().Connect(
            [this](Scene& scene) { journal.push_back("sceneUnloaded(" + scene.name() + ")"); });
        SceneManager::activeSceneChanged().Connect(
            [this](Scene*, Scene& next) { journal.push_back("activeSceneChanged(" + next.name() + ")"); });
    }

    // Declared first so it outlives the runtime, whose teardown still writes to it.
    std::vector<std::string> journal;
    // Members are constructed before SetUp runs, so the Runtime already exists when the scenes are
    // registered and the signals connected.
    Runtime runtime;
};

TEST_F(Scenes, LoadedNotificationComesAfterEveryAwakeAndEnableAndBeforeStart) {
    SceneManager::LoadScene(0);
    EXPECT_TRUE(journal.empty()) << "a synchronous load completes on the next frame";
    // One Step covers the whole load: build, Awake and OnEnable for each object in turn, the two
    // notifications, and then Start in the same frame.
    runtime.Step();
    EXPECT_THAT(journal,
                ElementsAre("bootA.Awake", "bootA.OnEnable", "bootB.Awake", "bootB.OnEnable",
                            "activeSceneChanged(Boot)", "sceneLoaded(Boot)", "bootA.Start", "bootB.Start"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
}

TEST_F(Scenes, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    SceneManager::LoadScene("Boot");
    runtime.Step();
    GameObject& keeper = GameObject::Create("Keeper");
    // The keeper alone passes true here, and it alone has an Update entry in the journal below.
    keeper.AddComponent<LifecycleRecorder>(journal, "keeper", true);
    SceneManager::DontDestroyOnLoad(keeper);
    // A weak reference can be tested after the load has destroyed the object, when a plain pointer
    // would dangle.
    Weak<GameObject> bootA(GameObject::Find("BootA"));
    // Drops the keeper's own Awake and OnEnable along with the first load, leaving just what the
    // replacement causes.
    journal.clear();

    SceneManager::LoadScene(2);
    runtime.Step();
    EXPECT_FALSE(bootA);
    EXPECT_EQ(GameObject::Find("Keeper"), &keeper);
    // The keeper was created after the previous Step, so its Start is still due. It falls in this
    // frame, after the new scene is announced and ahead of the newer object's Start.
    EXPECT_THAT(journal, ElementsAre("bootA.OnDisable", "bootA.OnDestroy", "bootB.OnDisable",
                                     "bootB.OnDestroy", "sceneUnloaded(Boot)", "game.Awake", "game.OnEnable",
                                     "activeSceneChanged(Gameplay)", "sceneLoaded(Gameplay)", "keeper.Start",
                                     "game.Start", "keeper.Update"));
    // The place where persistent objects live is not counted as a scene.
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
}

TEST_F(Scenes, ReplacingScenesIsAnnouncedBetweenTheOldScenesEndAndTheNewScenesBuild) {
    // Connected in this test alone, because the extra entry would break the exact journals
    // expected elsewhere.
    SceneManager::scenesReplaced().Connect([this] { journal.push_back("scenesReplaced"); });
    SceneManager::LoadScene(0);
    runtime.Step();
    SceneManager::LoadScene(2, LoadSceneMode::Additive);
    runtime.Step();
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("scenesReplaced")))
        << "a first load and an additive load replace nothing";

    journal.clear();
    SceneManager::LoadScene(0);
    runtime.Step();
    // Scenes end newest first, Gameplay before Boot, while objects inside a scene end in creation
    // order. Boot also replaces itself here: the old copy is fully gone before scenesReplaced, and
    // the new copy's first Awake comes after it.
    EXPECT_THAT(
        journal,
        ElementsAre("game.OnDisable", "game.OnDestroy", "sceneUnloaded(Gameplay)", "bootA.OnDisable",
                    "bootA.OnDestroy", "bootB.OnDisable", "bootB.OnDestroy", "sceneUnloaded(Boot)",
                    "scenesReplaced", "bootA.Awake", "bootA.OnEnable", "bootB.Awake", "bootB.OnEnable",
                    "activeSceneChanged(Boot)", "sceneLoaded(Boot)", "bootA.Start", "bootB.Start"));
}

TEST_F(Scenes, PersistenceOnlyForRootObjects) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root.transform());
    LogCapture capture;
    // A child cannot persist by itself. The request costs one warning and does not fall back to
    // keeping the child's root, which the next load still destroys.
    SceneManager::DontDestroyOnLoad(child);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    SceneManager::LoadScene(2);
    runtime.Step();
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
}

TEST_F(Scenes, AsyncLoadHeldBackStopsAtNineTenthsUntilAllowed) {
    auto operation = SceneManager::LoadSceneAsync(2);
    // The flag must be cleared before the first Step, since an unheld load activates in that Step.
    operation->allowSceneActivation = false;
    int completions = 0;
    operation->completed.Connect([&](AsyncOperation&) { ++completions; });
    runtime.StepFrames(5);
    // However many frames pass, a held load waits at 0.9 with its builder not yet run, which is
    // why no Manager exists.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(GameObject::Find("Manager"), nullptr);

    operation->allowSceneActivation = true;
    // Setting the flag does nothing by itself; the next Step activates the scene, moves progress
    // to 1 and raises completed exactly once.
    runtime.Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(GameObject::Find("Manager"), nullptr);
}

TEST_F(Scenes, LaterOperationsQueueBehindAHeldLoad) {
    auto held = SceneManager::LoadSceneAsync(0, LoadSceneMode::Additive);
    held->allowSceneActivation = false;
    auto next = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    runtime.StepFrames(3);
    // The second load is not held itself, but operations run in request order, so it has not even
    // begun.
    EXPECT_FLOAT_EQ(next->progress(), 0.0f);
    held->allowSceneActivation = true;
    // Releasing the first unblocks the queue, and both loads finish within this single Step.
    runtime.Step();
    EXPECT_TRUE(held->isDone());
    EXPECT_TRUE(next->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 2u);
}

TEST_F(Scenes, AdditiveLoadAndUnload) {
    SceneManager::LoadScene(0);
    runtime.Step();
    SceneManager::LoadScene(2, LoadSceneMode::Additive);
    runtime.Step();
    EXPECT_EQ(SceneManager::sceneCount(), 2u);
    // An additive load leaves the active scene as it was, even though the new scene is the latest.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");

    Scene* gameplay = SceneManager::GetSceneByName("Gameplay");
    ASSERT_NE(gameplay, nullptr);
    journal.clear();
    auto unload = SceneManager::UnloadSceneAsync(*gameplay);
    runtime.Step();
    EXPECT_TRUE(unload->isDone());
    // No activeSceneChanged entry appears, because the scene that was unloaded was not the active
    // one.
    EXPECT_THAT(journal, ElementsAre("game.OnDisable", "game.OnDestroy", "sceneUnloaded(Gameplay)"));
    EXPECT_EQ(SceneManager::GetSceneByName("Gameplay"), nullptr);
}

TEST_F(Scenes, ALoadNamesTheSceneItMadeWhileThatSceneIsLoaded) {
    SceneManager::LoadScene(0);
    runtime.Step();
    // Two loads of one scene: each operation answers its own copy, which a look-up by name cannot.
    auto first = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    auto second = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    // Holding the first load is enough to keep both from activating.
    first->allowSceneActivation = false;
    EXPECT_EQ(first->scene(), nullptr) << "not activated yet";
    runtime.Step();
    EXPECT_EQ(first->scene(), nullptr) << "held at 0.9";
    first->allowSceneActivation = true;
    runtime.Step();
    // ASSERT is used because the pointers are dereferenced further down, where a null would crash
    // the test.
    ASSERT_NE(first->scene(), nullptr);
    ASSERT_NE(second->scene(), nullptr);
    EXPECT_NE(first->scene(), second->scene());
    EXPECT_EQ(first->scene()->name(), "Gameplay");

    auto unload = SceneManager::UnloadSceneAsync(*first->scene());
    runtime.Step();
    ASSERT_TRUE(unload->isDone());
    // The operation stops answering once its scene is unloaded, so a kept handle yields null and
    // not a dangling pointer. The twin of the same name is unaffected.
    EXPECT_EQ(first->scene(), nullptr) << "its scene is gone";
    EXPECT_NE(second->scene(), nullptr);
    EXPECT_EQ(unload->scene(), nullptr) << "an unload makes no scene";
}

TEST_F(Scenes, AnAbandonedHeldLoadNoLongerHoldsTheQueue) {
    auto held = SceneManager::LoadSceneAsync(0, LoadSceneMode::Additive);
    held->allowSceneActivation = false;
    auto next = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    int completions = 0;
    held->completed.Connect([&](AsyncOperation&) { ++completions; });
    runtime.StepFrames(2);
    ASSERT_FLOAT_EQ(next->progress(), 0.0f) << "held behind the first";

    EXPECT_TRUE(SceneManager::AbandonSceneLoad(*held));
    // Abandoning acts inside the call, without a Step: the operation is done and its completed
    // signal has already been raised.
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(completions, 1);
    runtime.Step();
    EXPECT_TRUE(next->isDone());
    // Being done does not promise a scene. Code waiting on a load that may be abandoned has to
    // check for null.
    EXPECT_EQ(held->scene(), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1u) << "the abandoned scene was never made";
    EXPECT_EQ(SceneManager::GetSceneByName("Boot"), nullptr);

    EXPECT_FALSE(SceneManager::AbandonSceneLoad(*held)) << "no longer pending";
    EXPECT_FALSE(SceneManager::AbandonSceneLoad(*next)) << "already activated";
    // The refused second call must not raise completed again, so the count stays at 1.
    EXPECT_EQ(completions, 1);
}

TEST_F(Scenes, UnknownSceneIsAnOutOfRangeArgument) {
    // The exception comes from the call itself, so no Step is needed and nothing is left in the
    // queue to fail later.
    EXPECT_THROW(SceneManager::LoadScene(7), ArgumentOutOfRangeException);
    EXPECT_THROW(SceneManager::LoadSceneAsync("Nowhere"), ArgumentOutOfRangeException);
}

TEST_F(Scenes, ObjectsCreatedWhileBuildingAwakeAfterTheWholeBuild) {
    SceneManager::AddToBuildSettings(3, "Ordered", [this](Scene&) {
        GameObject& first = GameObject::Create("First");
        first.AddComponent<LifecycleRecorder>(journal, "first");
        // This entry marks a point inside the builder. Were Awake run as each component is added,
        // "first.Awake" would precede it.
        journal.push_back("between");
        GameObject::Create("Second").AddComponent<LifecycleRecorder>(journal, "second");
    });
    SceneManager::LoadScene(3);
    runtime.Step();
    // Guards the indexed reads below, which would otherwise run past the end of a short journal.
    ASSERT_GE(journal.size(), 5u);
    EXPECT_EQ(journal[0], "between");
    EXPECT_EQ(journal[1], "first.Awake");
    // Index 2 is left for the first object's OnEnable, so the second object's Awake lands at 3.
    EXPECT_EQ(journal[3], "second.Awake");
}

}  // namespace
