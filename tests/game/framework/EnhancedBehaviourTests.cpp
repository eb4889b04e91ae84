/*
 * Runs components through an Engine::Runtime and scene loads, then checks which lifecycle phases
 * ran, in what order and how often. A Phases component appends to the fixture's journal; scene
 * builder callbacks create such components, a step carries out the load, and AnnounceSceneVisible
 * releases LateStart. Tests compare the whole journal when order matters, use CountOf when
 * repetition matters, and read the listener count of sceneLoaded to see that nothing stays
 * subscribed. The captured log tells apart a topic that was never created from one that has been
 * emptied.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/framework/DoNotDestroy.hpp"
#include "game/framework/EVM.hpp"
#include "game/framework/EnhancedBehaviour.hpp"
#include "game/framework/SingletonEnhancedBehaviour.hpp"

namespace {

using Engine::LogLevel;

// Writes "<object>.<phase>" to a journal for every phase the lifecycle calls.
class Phases : public EnhancedBehaviour {
public:
    explicit Phases(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    // Overrides that call the base do so before noting, so their line in the journal means the
    // base part of that phase has already returned.
    void AwakeRunMode() override {
        EnhancedBehaviour::AwakeRunMode();
        Note("AwakeRunMode");
    }
    void AwakeEditMode() override { Note("AwakeEditMode"); }
    void OnEnableRunMode() override { Note("OnEnableRunMode"); }
    void OnEnableEditMode() override { Note("OnEnableEditMode"); }
    void LateAwake() override {
        EnhancedBehaviour::LateAwake();
        Note("LateAwake");
    }
    void StartRunMode() override {
        EnhancedBehaviour::StartRunMode();
        Note("StartRunMode");
    }
    void StartEditMode() override { Note("StartEditMode"); }
    void LateStart() override {
        EnhancedBehaviour::LateStart();
        Note("LateStart");
    }

private:
    // The line is built from the object's name, so two Phases on one object, or two objects with
    // one name, could not be told apart in the journal.
    void Note(const char* phase) { journal_.push_back(gameObject().name() + "." + phase); }

    // Held by reference, so the vector must outlive any phase that writes to it. The fixture
    // destroys its journal before its runtime, so no override here may note anything during
    // destruction.
    std::vector<std::string>& journal_;
};

class Director : public SingletonEnhancedBehaviour<Director> {};

void AnnounceSceneVisible() {
    // Subscribers run inside this call: tests read the journal right after it without stepping a
    // frame.
    EVM::Invoke("Utilities Gen", EVM::Concat(EnhancedBehaviour::Topic::SceneVisible));
}

class EnhancedLifecycle : public ::testing::Test {
protected:
    void LoadScene(int buildIndex, Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) {
        // The request is carried out by the next frame, so the step belongs to the helper. That
        // same frame also runs the start phases of the objects the scene built.
        Engine::SceneManager::LoadScene(buildIndex, mode);
        runtime.Step();
    }

    std::size_t CountOf(const std::string& line) const {
        return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), line));
    }

    // Declared before the runtime, so it captures from the runtime's construction until after its
    // destruction.
    Engine::LogCapture log;
    Engine::Runtime runtime;
    std::vector<std::string> journal;
};

TEST_F(EnhancedLifecycle,
       EveryLateAwakeOfALoadedSceneComesBeforeAnyFirstFrameAndLateStartWaitsForSceneVisible) {
    Engine::SceneManager::AddToBuildSettings(1, "Level", [this](Engine::Scene&) {
        // Adding a component runs its awake and enable phases at once, so both lines of "a"
        // precede those of "b". LateAwake waits until the builder has finished, which is why both
        // late lines follow together.
        Engine::GameObject::Create("a").AddComponent<Phases>(journal);
        Engine::GameObject::Create("b").AddComponent<Phases>(journal);
    });
    LoadScene(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.AwakeRunMode", "a.OnEnableRunMode", "b.AwakeRunMode",
                                                 "b.OnEnableRunMode", "a.LateAwake", "b.LateAwake",
                                                 "a.StartRunMode", "b.StartRunMode"}));
    journal.clear();
    runtime.StepFrames(2);
    EXPECT_TRUE(journal.empty()) << "nothing until SceneVisible";

    AnnounceSceneVisible();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.LateStart", "b.LateStart"}));
    journal.clear();
    AnnounceSceneVisible();
    EXPECT_TRUE(journal.empty()) << "LateStart runs once";
    // The first announcement used up both subscriptions but left the topic registered, so the
    // second one logs this error and not the "not found" warning. The text must match exactly,
    // double space included.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Topic found but  no delegates attached\n"))
        << "the persistent topic stays, empty";
}

// Where DoNotDestroy sits and whether the recurring flags are set decide how often the late
// phases run over one scene load and two additive loads, and over three SceneVisible.
TEST_F(EnhancedLifecycle, OnlyAPersistentComponentWithTheRecurringFlagRepeatsItsLatePhases) {
    enum class Marker { None, OnRoot, OnOwnChildObject, OnSibling };
    struct Case {
        const char* name;
        Marker marker;
        bool recurring;
        std::size_t expected;
    };
    // Three loads and three announcements give a repeating component 3 of each late phase; a
    // component that runs them once stays at 1. Only the marker on the root combined with the flag
    // reaches 3.
    const Case cases[] = {
        {"plain", Marker::None, false, 1},
        {"plain, recurring", Marker::None, true, 1},
        {"persistent", Marker::OnRoot, false, 1},
        {"persistent, recurring", Marker::OnRoot, true, 3},
        {"marker on its own child object, recurring", Marker::OnOwnChildObject, true, 1},
        {"marker on a sibling, recurring", Marker::OnSibling, true, 1},
    };
    for (const Case& c : cases) {
        // Each case gets its own Runtime, so scenes and subscriptions of the previous case cannot
        // leak in. It is current for the whole loop body, so the frames must be stepped on it; the
        // fixture's LoadScene steps the outer runtime and would not do here.
        Engine::Runtime fresh;
        journal.clear();
        Engine::SceneManager::AddToBuildSettings(1, "Level", [&](Engine::Scene&) {
            Engine::GameObject& root = Engine::GameObject::Create("root");
            // The owner sits below the root, so a marker on the owner itself is not on the root
            // and must not count.
            Engine::GameObject& owner = Engine::GameObject::Create("owner", &root.transform());
            Engine::GameObject& sibling = Engine::GameObject::Create("sibling", &root.transform());
            if (c.marker == Marker::OnRoot) {
                root.AddComponent<DoNotDestroy>();
            } else if (c.marker == Marker::OnOwnChildObject) {
                owner.AddComponent<DoNotDestroy>();
            } else if (c.marker == Marker::OnSibling) {
                sibling.AddComponent<DoNotDestroy>();
            }
            Phases& phases = owner.AddComponent<Phases>(journal);
            // AddComponent has already run the awake phase here, so the flags take effect only
            // because they are read later, when the late phases run.
            phases.recurringLateAwake = c.recurring;
            phases.recurringLateStart = c.recurring;
        });
        // The extra scene is empty, so every "owner" line comes from the one object built by the
        // first scene.
        Engine::SceneManager::AddToBuildSettings(2, "Extra", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene(1);
        fresh.Step();
        Engine::SceneManager::LoadScene(2, Engine::LoadSceneMode::Additive);
        fresh.Step();
        Engine::SceneManager::LoadScene(2, Engine::LoadSceneMode::Additive);
        fresh.Step();
        AnnounceSceneVisible();
        AnnounceSceneVisible();
        AnnounceSceneVisible();
        EXPECT_EQ(CountOf("owner.LateAwake"), c.expected) << c.name;
        EXPECT_EQ(CountOf("owner.LateStart"), c.expected) << c.name;
    }
}

TEST_F(EnhancedLifecycle, APersistentRecurringComponentRunsLateAwakeAfterEachSingleLoadToo) {
    Engine::SceneManager::AddToBuildSettings(1, "Boot", [this](Engine::Scene&) {
        Engine::GameObject& kept = Engine::GameObject::Create("kept");
        kept.AddComponent<DoNotDestroy>();
        kept.AddComponent<Phases>(journal).recurringLateAwake = true;
    });
    Engine::SceneManager::AddToBuildSettings(2, "Level", [](Engine::Scene&) {});
    LoadScene(1);
    // A single load drops the old scene, but "kept" is a marked root and survives. With its own
    // load and these two, LateAwake runs 1 + 1 + 1 = 3 times.
    LoadScene(2);
    LoadScene(2);
    EXPECT_EQ(CountOf("kept.LateAwake"), 3u);
}

TEST_F(EnhancedLifecycle, AComponentMadeByCodeGetsLateAwakeOnlyAtTheNextSceneLoad) {
    Engine::SceneManager::AddToBuildSettings(1, "Level", [](Engine::Scene&) {});
    Engine::SceneManager::AddToBuildSettings(2, "Extra", [](Engine::Scene&) {});
    LoadScene(1);
    // Created after the load has finished, the component has missed that load's notification. The
    // following step therefore brings only its start phase, and LateAwake stays pending.
    Engine::GameObject::Create("late").AddComponent<Phases>(journal);
    runtime.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"late.AwakeRunMode", "late.OnEnableRunMode", "late.StartRunMode"}));
    LoadScene(2, Engine::LoadSceneMode::Additive);
    EXPECT_EQ(journal.back(), "late.LateAwake");
}

TEST_F(EnhancedLifecycle, InEditModeOnlyTheEditModePhasesRun) {
    // Must be set before the load, because the choice between run and edit phases is made as
    // components are added.
    runtime.ApplicationValues().isPlaying = false;
    Engine::SceneManager::AddToBuildSettings(1, "Level", [this](Engine::Scene&) {
        Engine::GameObject::Create("edited").AddComponent<Phases>(journal);
        Engine::GameObject::Create("director").AddComponent<Director>();
    });
    LoadScene(1);
    AnnounceSceneVisible();
    EXPECT_EQ(journal, (std::vector<std::string>{"edited.AwakeEditMode", "edited.OnEnableEditMode",
                                                 "edited.StartEditMode"}));
    // A warning and not the error of the first test: with no subscription in edit mode the topic
    // was never created.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Topic: SceneVisible not found, cannot invoke it\n"))
        << "nothing subscribed LateStart";
    EXPECT_FALSE(Director::HasInstance());
    EXPECT_EQ(Engine::SceneManager::sceneLoaded().Count(), 0u) << "nothing listens for scene loads";
}

TEST_F(EnhancedLifecycle, ADestroyedComponentHearsNoMoreSceneLoadsOrSceneVisible) {
    Engine::SceneManager::AddToBuildSettings(1, "Level", [](Engine::Scene&) {});
    LoadScene(1);
    Engine::GameObject& waiting = Engine::GameObject::Create("waiting");
    waiting.AddComponent<Phases>(journal);
    Engine::GameObject& started = Engine::GameObject::Create("started");
    started.AddComponent<Phases>(journal);
    // Both components have started but still wait for LateAwake and LateStart, so their
    // destruction has to remove pending subscriptions.
    runtime.Step();
    Engine::DestroyImmediate(waiting);
    Engine::DestroyImmediate(started);
    journal.clear();

    LoadScene(1, Engine::LoadSceneMode::Additive);
    AnnounceSceneVisible();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Engine::SceneManager::sceneLoaded().Count(), 0u);
}

TEST_F(EnhancedLifecycle, ASecondSingletonIsRejectedAndQuittingClearsTheRegistration) {
    // Asking for the instance does not create one; with none registered it throws.
    EXPECT_THROW(Director::Instance(), Engine::InvalidOperationException);
    Engine::GameObject& first = Engine::GameObject::Create("first");
    Director& survivor = first.AddComponent<Director>();
    EXPECT_EQ(&Director::Instance(), &survivor);
    EXPECT_EQ(Engine::SceneManager::sceneLoaded().Count(), 1u) << "the base listens for the scene load";

    Engine::GameObject& second = Engine::GameObject::Create("second");
    // The duplicate is reported during AddComponent, but its component goes only with the next
    // step. The object itself stays, so the reference remains usable below.
    second.AddComponent<Director>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "More than one singleton object of type Director exists."));
    runtime.Step();
    EXPECT_EQ(second.GetComponent<Director>(), nullptr);
    EXPECT_FALSE(Director::HasInstance()) << "any destruction of the type clears the registration";
    // Enabling registers a component again, which is how the living survivor gets back after the
    // duplicate's destruction cleared it.
    first.SetActive(false);
    first.SetActive(true);
    EXPECT_EQ(&Director::Instance(), &survivor);

    // The survivor is still alive and enabled here, so the cleared registration comes from the
    // quit notice alone.
    Engine::Application::NotifyQuit();
    EXPECT_FALSE(Director::HasInstance());
}

}  // namespace
