/*
 * Simulates losing and regaining the network and measures how soon the warning panel follows.
 * ConnectionStatusManager checks reachability at its checkFrequency and logs changes, and
 * NoConnectionWarningManager shows or hides a CanvasGroup from the result at its own
 * CheckInterval. The two waits add up, which gives the time limit used here. Reachability has to
 * be set before the scene is loaded, because the first check already runs at creation.
 */
#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/scenes/ConnectionStatusManager.hpp"
#include "game/scenes/NoConnectionWarningManager.hpp"

namespace {

using Engine::NetworkReachability;

constexpr std::string_view AvailableLine = "Connection Status: Available\n";
constexpr std::string_view NotAvailableLine = "Connection Status: Not Available\n";
constexpr float Frame = 1.0f / 60.0f;

// Matches the whole message, line break included, and Info entries only. "Available" is therefore
// not counted inside "Not Available".
std::size_t Lines(const Engine::LogCapture& log, std::string_view message) {
    return static_cast<std::size_t>(std::count_if(
        log.Entries().begin(), log.Entries().end(),
        [&](const auto& e) { return e.level == Engine::LogLevel::Info && e.message == message; }));
}

// A boot scene with the connection manager first and the warning panel after it, as authored.
Engine::CanvasGroup& LoadConnectionScene(Engine::Runtime& runtime, float checkFrequency) {
    // Filled in by the scene function below, which has to run before this function returns, since
    // it writes to panel and reads checkFrequency by reference.
    Engine::CanvasGroup* panel = nullptr;
    Engine::SceneManager::AddToBuildSettings(0, "Boot", [&](Engine::Scene&) {
        Engine::GameObject::Create("Connection").AddComponent<ConnectionStatusManager>().checkFrequency =
            checkFrequency;
        Engine::GameObject& warning = Engine::GameObject::Create("No Connection Warning");
        panel = &warning.AddComponent<Engine::CanvasGroup>();
        warning.AddComponent<NoConnectionWarningManager>().canvasGroup = panel;
    });
    Engine::SceneManager::LoadScene(0);
    runtime.Step();
    return *panel;
}

// Shown and Hidden are not opposites: a half-faded panel, or one that is invisible but still
// blocks raycasts, is neither. All three properties must agree.
bool Shown(const Engine::CanvasGroup& panel) {
    return panel.alpha() == 1.0f && panel.interactable() && panel.blocksRaycasts();
}

bool Hidden(const Engine::CanvasGroup& panel) {
    return panel.alpha() == 0.0f && !panel.interactable() && !panel.blocksRaycasts();
}

// Steps until the panel is in the wanted state or the limit has passed; the seconds it took.
template <class State>
float SecondsUntil(Engine::Runtime& runtime, const Engine::CanvasGroup& panel, State state, float limit) {
    // The state is tested before each step, so a panel already in it gives 0. When the limit runs
    // out the result is larger than the limit, which makes the caller's comparison fail instead of
    // looping forever.
    const float start = Engine::Time::time();
    while (!state(panel) && Engine::Time::time() - start <= limit) {
        runtime.Step();
    }
    return Engine::Time::time() - start;
}

TEST(BootConnection, LosingAndRegainingTheNetworkShowsTheWarningInTimeAndLogsOnlyChanges) {
    const struct {
        NetworkReachability initially;
        float checkFrequency;
        float lostAfter;
    } cases[] = {
        {NetworkReachability::ReachableViaLocalAreaNetwork, 0.5f, 0.1f},
        {NetworkReachability::ReachableViaLocalAreaNetwork, 2.0f, 2.95f},
        {NetworkReachability::ReachableViaCarrierDataNetwork, 5.0f, 5.01f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "checkFrequency " << c.checkFrequency << ", lost after " << c.lostAfter);
        Engine::LogCapture log;
        Engine::Runtime runtime;
        Engine::Platform::SetInternetReachability(c.initially);
        Engine::CanvasGroup& panel = LoadConnectionScene(runtime, c.checkFrequency);
        EXPECT_TRUE(ConnectionStatusManager::Instance().IsConnectionAvailable());
        EXPECT_TRUE(Hidden(panel));
        // Availability starts as false, so finding a network at the first check is already a
        // change and logs one line.
        EXPECT_EQ(Lines(log, AvailableLine), 1u);

        while (Engine::Time::time() < c.lostAfter) {
            runtime.Step();
        }
        // Worst case: the loss comes right after a check, and the panel's own check has just run
        // when the result changes. One frame is added because time moves in whole steps.
        const float bound = ConnectionStatusManager::Instance().checkFrequency +
                            NoConnectionWarningManager::CheckInterval + Frame;
        Engine::Platform::SetInternetReachability(NetworkReachability::NotReachable);
        // The search may run a second past the bound, so a late panel is reported with its real
        // time.
        EXPECT_LE(SecondsUntil(runtime, panel, Shown, bound + 1.0f), bound);
        // Ten seconds at 60 frames, which spans several more checks even at the slowest frequency;
        // a manager that logged every check would be caught.
        runtime.StepFrames(600);
        EXPECT_TRUE(Shown(panel));
        EXPECT_EQ(Lines(log, NotAvailableLine), 1u) << "logged once, when it changed";

        Engine::Platform::SetInternetReachability(c.initially);
        EXPECT_LE(SecondsUntil(runtime, panel, Hidden, bound + 1.0f), bound);
        runtime.StepFrames(600);
        // One line from the start and one from the return of the network.
        EXPECT_EQ(Lines(log, AvailableLine), 2u);
        EXPECT_EQ(Lines(log, NotAvailableLine), 1u);
    }
}

TEST(BootConnection, NoNetworkFromTheStartShowsTheWarningAndLogsNothing) {
    Engine::LogCapture log;
    Engine::Runtime runtime;
    Engine::Platform::SetInternetReachability(NetworkReachability::NotReachable);
    Engine::CanvasGroup& panel = LoadConnectionScene(runtime, 1.0f);
    EXPECT_TRUE(Shown(panel)) << "the first check runs at creation";
    runtime.StepFrames(300);
    EXPECT_FALSE(ConnectionStatusManager::Instance().IsConnectionAvailable());
    EXPECT_EQ(Lines(log, NotAvailableLine), 0u) << "false from the start is no change";
    EXPECT_EQ(Lines(log, AvailableLine), 0u);
}

TEST(BootConnection, ChecksRunUnderTheirTagAndEndWithTheManager) {
    Engine::LogCapture log;
    Engine::Runtime runtime;
    Engine::Platform::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Engine::GameObject& object = Engine::GameObject::Create("Connection");
    object.AddComponent<ConnectionStatusManager>();
    // A second manager while the first is alive; the count below shows whether it began a check
    // under the same tag.
    Engine::GameObject::Create("Duplicate").AddComponent<ConnectionStatusManager>();
    runtime.Step();
    EXPECT_EQ(Engine::Timing::PauseCoroutines(ConnectionStatusManager::CheckTag), 1)
        << "the rejected duplicate runs no check of its own";
    // Resumed so that the check is running again when its manager is destroyed.
    Engine::Timing::ResumeCoroutines(ConnectionStatusManager::CheckTag);
    Engine::DestroyImmediate(object);
    // Zero killed means that destroying the manager had already ended its check.
    EXPECT_EQ(Engine::Timing::KillCoroutines(ConnectionStatusManager::CheckTag), 0);
}

}  // namespace
