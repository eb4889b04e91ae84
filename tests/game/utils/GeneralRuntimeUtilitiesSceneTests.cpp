/*
 * Steps an engine runtime frame by frame through both ways of switching scenes:
 * LoadSceneWithoutSwitching followed by PostLoadSceneAdditiveOptimized, and
 * LoadSceneAdditiveOptimized in one call with an optional progress bar. The fixture starts in
 * SplashScreen, whose listener counts pings, and GamePlay holds a component that records what it
 * finds at creation and when it starts late. Between steps the tests read these notes, the
 * captured log and the static pending operation. A preparation needs a step before its completion
 * is requested; otherwise the completion only logs an error.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/framework/EVM.hpp"
#include "game/framework/EnhancedBehaviour.hpp"
#include "game/utils/GeneralRuntimeUtilities.hpp"
#include "game/utils/SceneType.hpp"

namespace {

using Engine::LogLevel;
using Engine::SceneManager;
using VeltranUtils::SceneType;
using VeltranUtils::GeneralStatic::GeneralRuntimeUtilities;

// A component of the old scene listening on a topic of its own.
class OldSceneListener : public Engine::Component {
public:
    enum class Topic : std::int32_t { Ping = 0 };
    // A friend defined inside the class is found through its argument type alone. Ping is the name
    // that the warning about a missing topic shows.
    friend constexpr std::string_view ToMemberName(Topic /*topic*/) { return "Ping"; }

    explicit OldSceneListener(int& pings) : pings_(pings) {}
    void OnPing() { ++pings_; }

protected:
    void Awake() override {
        // The final false makes the topic non-persistent, so the clean-up at a scene switch
        // removes it along with this subscription.
        EVM::SubscribeTo(this, EVM::Concat(Topic::Ping),
                         EVM::CustomDelegate<>::Bind<&OldSceneListener::OnPing>(this), false);
    }

private:
    int& pings_;
};

// A component of the new scene: notes whether the old listener was gone at its creation, makes a
// root object on its first frame (into the active scene) and counts its late start.
class NewSceneWatcher : public EnhancedBehaviour {
public:
    struct Notes {
        bool topicGoneAtCreation = false;
        int lateStarts = 0;
        std::int64_t createdFrame = -1;
    };
    explicit NewSceneWatcher(Notes& notes) : notes_(notes) {}

protected:
    void AwakeRunMode() override {
        EnhancedBehaviour::AwakeRunMode();
        // Looked up while the component is being created: a null result proves that the clean-up
        // ran before the new scene's objects came up, not some frames later.
        notes_.topicGoneAtCreation =
            EVM::FindTopic<void>(EVM::Concat(OldSceneListener::Topic::Ping)) == nullptr;
        notes_.createdFrame = Engine::Time::frameCount();
    }
    void StartRunMode() override {
        EnhancedBehaviour::StartRunMode();
        // Created without naming a scene, so it lands in the active one. If the old scene were
        // still active at this point, the object would vanish when that scene is unloaded.
        Engine::GameObject::Create("Made On First Frame");
    }
    void LateStart() override {
        EnhancedBehaviour::LateStart();
        // Counts rather than flags, so that a second announcement would be noticed too.
        ++notes_.lateStarts;
    }

private:
    Notes& notes_;
};

class SceneSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        // The build indices pair up with the SceneType values used below: a switch to GamePlay
        // must end in the scene registered here at 2. The callbacks capture the fixture to reach
        // its counters and run when their scene is made.
        SceneManager::AddToBuildSettings(0, "SplashScreen", [this](Engine::Scene&) {
            Engine::GameObject::Create("Old Listener").AddComponent<OldSceneListener>(pings);
        });
        SceneManager::AddToBuildSettings(
            1, "GameStarter", [](Engine::Scene&) { Engine::GameObject::Create("Starter Marker"); });
        SceneManager::AddToBuildSettings(2, "GamePlay", [this](Engine::Scene&) {
            Engine::GameObject::Create("New Watcher").AddComponent<NewSceneWatcher>(notes);
        });
        SceneManager::LoadScene(0);
        // Completes the load of scene 0, so each test begins with SplashScreen active and its
        // listener subscribed.
        runtime.Step();
    }

    static bool Loaded(const char* name) {
        const Engine::Scene* scene = SceneManager::GetSceneByName(name);
        // A scene that is known but still held back before activation counts as not loaded, as
        // does an unknown name.
        return scene != nullptr && scene->isLoaded();
    }
    static bool Running(Engine::CoroutineHandle handle) { return Engine::Timing::IsRunning(handle); }
    void Ping() { EVM::Invoke("test", EVM::Concat(OldSceneListener::Topic::Ping)); }

    // Steps until the condition holds; the frames it took, or -1.
    template <class F>
    int StepUntil(F condition, int limit = 300) {
        // Steps before it asks, so a condition that already holds still costs one frame and
        // answers 1. With -1 for running out of frames, the callers' check for more than 0 also
        // catches a switch that never ends.
        for (int frames = 1; frames <= limit; ++frames) {
            runtime.Step();
            if (condition()) {
                return frames;
            }
        }
        return -1;
    }

    Engine::LogCapture log;
    int pings = 0;
    NewSceneWatcher::Notes notes;
    // Declared last and so destroyed first: the scene components hold references to pings and
    // notes, which must outlive the runtime.
    Engine::Runtime runtime;
};

TEST_F(SceneSwitch, TwoStepSwitchPreparesInTheBackgroundThenSwitchesAndAnnouncesSceneVisible) {
    const auto preparing = GeneralRuntimeUtilities::LoadSceneWithoutSwitching(SceneType::GamePlay);
    EXPECT_EQ(GeneralRuntimeUtilities::asyncOperationPostLoad(), nullptr) << "not at 0.9 yet";
    // The preparing routine ends as soon as the load stands at 0.9; it does not wait for the scene
    // to be activated.
    ASSERT_EQ(StepUntil([&] { return !Running(preparing); }), 1);
    const std::shared_ptr<Engine::AsyncOperation> pending = GeneralRuntimeUtilities::asyncOperationPostLoad();
    ASSERT_NE(pending, nullptr);
    EXPECT_FLOAT_EQ(pending->progress(), 0.9f);
    // Half a second of frames shows that the prepared scene does not activate by itself, however
    // long the second call is put off.
    runtime.StepFrames(30);
    EXPECT_FALSE(Loaded("GamePlay")) << "held back while the old scene stays on screen";
    Ping();
    EXPECT_EQ(pings, 1);

    const auto switching = GeneralRuntimeUtilities::PostLoadSceneAdditiveOptimized(SceneType::GamePlay);
    EXPECT_EQ(GeneralRuntimeUtilities::asyncOperationPostLoad(), nullptr) << "no longer pending";
    // The first completion has already taken the pending operation, so this one finds nothing to
    // work on.
    GeneralRuntimeUtilities::PostLoadSceneAdditiveOptimized(SceneType::GamePlay);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "You didn't call LoadContainerScenes"))
        << "a second completion does not switch twice";
    // Drops the error provoked just above, so that the count of zero errors at the end covers the
    // switch itself.
    log.Clear();
    Ping();
    EXPECT_EQ(pings, 1) << "the old scene's listener left at the request";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Topic: Ping not found, cannot invoke it\n"))
        << "and its non-persistent topic with it";

    ASSERT_EQ(StepUntil([] { return Loaded("GamePlay"); }), 1);
    EXPECT_TRUE(notes.topicGoneAtCreation);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay") << "active from its activation on";
    EXPECT_TRUE(Loaded("SplashScreen"));
    // Taken on the frame of activation, from which the settle time is measured.
    const float activated = Engine::Time::time();

    ASSERT_GT(StepUntil([] { return !Loaded("SplashScreen"); }), 0);
    EXPECT_GE(Engine::Time::time() - activated, GeneralRuntimeUtilities::PostLoadSettleTime);
    // The margin of 0.1 seconds, six frames at 60 per second, allows for the unload itself after
    // the settle time has passed.
    EXPECT_LT(Engine::Time::time() - activated, GeneralRuntimeUtilities::PostLoadSettleTime + 0.1f);
    EXPECT_EQ(notes.lateStarts, 0) << "SceneVisible comes after the release";
    // At this point the old scene is gone but its resources are not yet released. The release and
    // then the late start follow before the routine ends, which the checks below confirm.
    EXPECT_EQ(Engine::Resources::releaseCount(), 0u);

    ASSERT_GT(StepUntil([&] { return !Running(switching); }), 0);
    EXPECT_EQ(Engine::Resources::releaseCount(), 1u);
    EXPECT_EQ(notes.lateStarts, 1);
    EXPECT_EQ(GeneralRuntimeUtilities::asyncOperationPostLoad(), nullptr);
    EXPECT_NE(Engine::GameObject::Find("Made On First Frame"), nullptr)
        << "what the new scene made on its first frame is not unloaded with the old scene";
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SceneSwitch, CompletionWithoutAPreparedLoadWritesTheErrorAndChangesNothing) {
    // Nothing has been prepared, so the returned handle is already finished when the call comes
    // back.
    const auto switching = GeneralRuntimeUtilities::PostLoadSceneAdditiveOptimized(SceneType::GamePlay);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "You didn't call LoadContainerScenes before oryou didn't wait enough time\n"));
    EXPECT_FALSE(Running(switching));
    // Asked too early: the load is requested but has not reached 0.9.
    GeneralRuntimeUtilities::LoadSceneWithoutSwitching(SceneType::GamePlay);
    // No step lies between the two calls, so the load has had no frame in which to reach 0.9, and
    // a second error is logged.
    GeneralRuntimeUtilities::PostLoadSceneAdditiveOptimized(SceneType::GamePlay);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    // A refused completion must not run the clean-up, or the scene still on screen would lose its
    // subscriptions.
    Ping();
    EXPECT_EQ(pings, 1) << "the old scene keeps its listeners";
    // Two seconds of frames show that the load requested too early does not switch to GamePlay
    // later on its own.
    runtime.StepFrames(120);
    EXPECT_FALSE(Loaded("GamePlay"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SplashScreen");
    EXPECT_EQ(notes.lateStarts, 0);
}

TEST_F(SceneSwitch, ASecondPreparationReplacesTheFirstAndTheSwitchStillCompletes) {
    GeneralRuntimeUtilities::LoadSceneWithoutSwitching(SceneType::GameStarter);
    // One step brings the first load to 0.9, so the second request meets a finished preparation
    // that is waiting for activation.
    runtime.Step();
    const auto first = GeneralRuntimeUtilities::asyncOperationPostLoad();
    ASSERT_NE(first, nullptr);
    const auto preparing = GeneralRuntimeUtilities::LoadSceneWithoutSwitching(SceneType::GamePlay);
    EXPECT_EQ(GeneralRuntimeUtilities::asyncOperationPostLoad(), nullptr) << "the first is forgotten";
    // A held load could block those queued after it. Finishing in one step, as fast as a lone
    // preparation, shows that the abandoned one does not.
    ASSERT_EQ(StepUntil([&] { return !Running(preparing); }), 1) << "not held behind the first";
    ASSERT_NE(GeneralRuntimeUtilities::asyncOperationPostLoad(), first);

    const auto switching = GeneralRuntimeUtilities::PostLoadSceneAdditiveOptimized(SceneType::GamePlay);
    ASSERT_GT(StepUntil([&] { return !Running(switching); }), 0);
    // Neither the old scene nor the replaced one may remain beside the new scene.
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay");
    EXPECT_EQ(Engine::GameObject::Find("Starter Marker"), nullptr) << "the replaced scene is never made";
    EXPECT_EQ(notes.lateStarts, 1);
}

TEST_F(SceneSwitch, CompletionNamingAnotherSceneStillEndsOnThePreparedOne) {
    GeneralRuntimeUtilities::LoadSceneWithoutSwitching(SceneType::GameStarter);
    runtime.Step();
    // The operation that was prepared decides which scene comes up. The name passed here is only
    // looked up afterwards, and when it is not loaded a warning is logged and the prepared scene
    // is made active.
    const auto switching = GeneralRuntimeUtilities::PostLoadSceneAdditiveOptimized(SceneType::GamePlay);
    ASSERT_GT(StepUntil([&] { return !Running(switching); }), 0);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "No scene named GamePlay is loaded: GameStarter is made active\n"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameStarter");
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
}

TEST_F(SceneSwitch, EachSwitchRoutineCarriesItsTag) {
    // Killing by the tag ends the routine (and the steps it runs nested under the same tag).
    auto handle = GeneralRuntimeUtilities::LoadSceneWithoutSwitching(SceneType::GamePlay);
    // At least 1 rather than exactly 1, since nested steps under the same tag are counted too.
    EXPECT_GE(Engine::Timing::KillCoroutines(GeneralRuntimeUtilities::LoadSceneWithoutSwitchingTag), 1);
    EXPECT_FALSE(Running(handle));
    // The killed routine left nothing ready to complete, so a new preparation and a step are
    // needed before the completion can start a routine at all.
    GeneralRuntimeUtilities::LoadSceneWithoutSwitching(SceneType::GamePlay);
    runtime.Step();
    handle = GeneralRuntimeUtilities::PostLoadSceneAdditiveOptimized(SceneType::GamePlay);
    EXPECT_GE(Engine::Timing::KillCoroutines(GeneralRuntimeUtilities::PostLoadSceneAdditiveOptimizedTag), 1);
    EXPECT_FALSE(Running(handle));
    // A minimum and an extra time of one second each keep this routine running until it is killed.
    handle = GeneralRuntimeUtilities::LoadSceneAdditiveOptimized(SceneType::GameStarter, nullptr, 1.0f, 1.0f);
    EXPECT_GE(Engine::Timing::KillCoroutines(GeneralRuntimeUtilities::LoadSceneAdditiveOptimizedTag), 1);
    EXPECT_FALSE(Running(handle));
}

TEST_F(SceneSwitch, ProgressBarFillsItsSharesAndKeepsTheSwitchOnScreenForTheMinimumTime) {
    Engine::GameObject& bar = Engine::GameObject::Create("Bar");
    bar.AddComponent<Engine::RectTransform>();
    Engine::UiImage& image = bar.AddComponent<Engine::UiImage>();
    image.SetFillAmount(0.5f);
    // The bar has to survive the unloading of the scene it was made in, because image is read on
    // each frame up to the end of the switch.
    SceneManager::DontDestroyOnLoad(bar);
    std::vector<std::pair<std::int64_t, float>> fills;

    const std::int64_t start = Engine::Time::frameCount();
    const auto switching =
        GeneralRuntimeUtilities::LoadSceneAdditiveOptimized(SceneType::GamePlay, &image, 0.5f, 0.25f);
    // No step has been taken since the request, so a ping that goes unheard shows that the
    // listeners were already removed.
    Ping();
    EXPECT_EQ(pings, 0) << "the clean-up runs at the call";
    std::int64_t activatedFrame = -1;
    float beforeActivation = 0.0f;
    // Limited to 300 frames, so a switch that hangs fails the check below instead of looping
    // forever.
    while (Running(switching) && Engine::Time::frameCount() - start < 300) {
        runtime.Step();
        // Records the first frame on which the new scene is loaded. From then on beforeActivation
        // is no longer updated and keeps the last fill seen before the activation.
        if (activatedFrame < 0 && Loaded("GamePlay")) {
            activatedFrame = Engine::Time::frameCount();
        }
        if (activatedFrame < 0) {
            beforeActivation = image.fillAmount();
        }
        fills.emplace_back(Engine::Time::frameCount(), image.fillAmount());
    }
    ASSERT_FALSE(Running(switching));
    // 0.5 to start: 0.8 of the rest while loading (to 0.9, reached on the first frame, where the
    // minimum time begins), then 0.05 over the minimum time, then 0.15 over the extra time.
    EXPECT_GT(fills.front().second, 0.9f);
    EXPECT_LT(fills.front().second, 0.95f);
    EXPECT_NEAR(beforeActivation, 0.95f, 1e-5f) << "the loading and minimum-time shares, no more";
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f) << "0.95 + 0.15, held to a full bar";
    EXPECT_GE(static_cast<float>(activatedFrame - start) / 60.0f, 0.5f) << "the minimum time on screen";
    // At 60 frames per second the activation must fall between frame 30 and frame 33 after the
    // request.
    EXPECT_LE(static_cast<float>(activatedFrame - start) / 60.0f, 0.5f + 3.0f / 60.0f);
    for (std::size_t i = 1; i < fills.size(); ++i) {
        // The phases hand over to one another without the bar ever stepping back.
        EXPECT_GE(fills[i].second, fills[i - 1].second) << "frame " << fills[i].first;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Old Scene: SplashScreen fully unloaded\n"));
    EXPECT_FALSE(Loaded("SplashScreen"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay");
    EXPECT_EQ(Engine::Resources::releaseCount(), 1u);
    EXPECT_EQ(notes.lateStarts, 0) << "this variant does not announce SceneVisible";
}

TEST_F(SceneSwitch, ProgressBarSharesFromAnEmptyBarAddUpToAFullOne) {
    Engine::GameObject& bar = Engine::GameObject::Create("Bar");
    bar.AddComponent<Engine::RectTransform>();
    Engine::UiImage& image = bar.AddComponent<Engine::UiImage>();
    image.SetFillAmount(0.0f);
    SceneManager::DontDestroyOnLoad(bar);
    const auto switching =
        GeneralRuntimeUtilities::LoadSceneAdditiveOptimized(SceneType::GamePlay, &image, 0.3f, 0.3f);
    float beforeActivation = 0.0f;
    // Returns before reading the fill once the scene is loaded, so beforeActivation keeps the
    // value from the last frame before the activation.
    ASSERT_GT(StepUntil([&] {
                  if (Loaded("GamePlay")) {
                      return true;
                  }
                  beforeActivation = image.fillAmount();
                  return false;
              }),
              0);
    // From an empty bar the loading share is 0.8 of the whole and the minimum time adds 0.05. The
    // last 0.15 then ends at exactly 1, so here the bar fills without being cut off, unlike in the
    // test above.
    EXPECT_NEAR(beforeActivation, 0.85f, 1e-5f);
    ASSERT_GT(StepUntil([&] { return !Running(switching); }), 0);
    EXPECT_NEAR(image.fillAmount(), 1.0f, 1e-5f);
}

TEST_F(SceneSwitch, WithoutAnImageOrAMinimumTimeTheSwitchActivatesAsSoonAsTheLoadIsReady) {
    const auto switching =
        GeneralRuntimeUtilities::LoadSceneAdditiveOptimized(SceneType::GamePlay, nullptr, 0.0f, 0.1f);
    // The load reaches 0.9 on the first frame; the minimum-time phase ends at its first check, so
    // the activation is allowed in that frame and happens at the start of the next.
    EXPECT_EQ(StepUntil([] { return Loaded("GamePlay"); }), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay");
    // The extra time of 0.1 seconds and the unloading of the old scene still lie ahead when the
    // new scene is activated.
    ASSERT_GT(StepUntil([&] { return !Running(switching); }), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Old Scene: SplashScreen fully unloaded\n"));
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
}

}  // namespace
