/*
 * Checks when components get their lifecycle calls and in which order. A LifecycleRecorder writes
 * its label and the name of the call to a shared journal, so a test creates objects, changes their
 * state, steps the runtime and compares the journal as a whole. Awake and OnEnable come as soon as
 * a component is on an active object, Start and Update come within a step, and OnDisable and
 * OnDestroy close its life. The later tests cover application notifications, lookup by tag, path
 * and type, and weak references.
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
using ::testing::IsEmpty;
using TestSupport::LifecycleRecorder;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // Declared first so it outlives the runtime, whose teardown still writes to it.
    std::vector<std::string> journal;
    Runtime runtime;
};

TEST_F(Lifecycle, ComponentOnActiveObjectAwakesAndEnablesAtOnceAndStartsNextFrame) {
    GameObject& object = GameObject::Create("A");
    object.AddComponent<LifecycleRecorder>(journal, "a", true);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    runtime.Step();
    runtime.Step();
    // The first step runs Start and, still in the same step, Update; the second runs Update
    // without another Start.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"));
}

TEST_F(Lifecycle, OnlyComponentsThatAskAreUpdated) {
    GameObject& object = GameObject::Create("A");
    // The last argument says whether the recorder wants updates; with false, the three steps bring
    // a single Start.
    object.AddComponent<LifecycleRecorder>(journal, "quiet", false);
    runtime.StepFrames(3);
    EXPECT_THAT(journal, ElementsAre("quiet.Awake", "quiet.OnEnable", "quiet.Start"));
}

TEST_F(Lifecycle, ComponentAddedToDisabledObjectWaitsForActivation) {
    GameObject& object = GameObject::Create("Inactive");
    // Must come before the component is added: on an active object, AddComponent itself would run
    // Awake and OnEnable.
    object.SetActive(false);
    auto& recorder = object.AddComponent<LifecycleRecorder>(journal, "c", true);
    runtime.StepFrames(2);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(recorder.HasAwoken());

    object.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));
    runtime.Step();
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable", "c.Start", "c.Update"));
}

TEST_F(Lifecycle, DisabledObjectGetsNoUpdatesAndReenablingDoesNotStartAgain) {
    GameObject& object = GameObject::Create("A");
    object.AddComponent<LifecycleRecorder>(journal, "a", true);
    runtime.Step();
    object.SetActive(false);
    runtime.StepFrames(3);
    // Switching on again brings OnEnable, but neither Awake nor Start a second time, and updates
    // go on with the next step.
    object.SetActive(true);
    runtime.Step();
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable",
                                     "a.OnEnable", "a.Update"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheWholeSubtree) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    child.AddComponent<LifecycleRecorder>(journal, "child", true);
    runtime.Step();
    parent.SetActive(false);
    // The child's own flag is untouched by its parent. What decides over its components is
    // activeInHierarchy, which is false as soon as an ancestor is inactive.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    runtime.Step();
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable", "child.Start", "child.Update",
                                     "child.OnDisable"));
}

TEST_F(Lifecycle, ComponentDisabledBeforeItsFirstFrameStartsOnlyWhenEnabled) {
    GameObject& object = GameObject::Create("A");
    auto& recorder = object.AddComponent<LifecycleRecorder>(journal, "a");
    // By now the component has awoken but not started. The steps taken while it is disabled leave
    // Start pending, and the first step after it is enabled again delivers it.
    recorder.SetEnabled(false);
    runtime.StepFrames(2);
    EXPECT_FALSE(recorder.HasStarted());
    recorder.SetEnabled(true);
    runtime.Step();
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start"));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndADoomedObjectDoesNotStart) {
    GameObject& object = GameObject::Create("Doomed");
    object.AddComponent<LifecycleRecorder>(journal, "d");
    Weak<GameObject> watch(object);
    // Destroy just marks the object: the weak reference still holds and the journal does not grow
    // until the step. That step leaves out the Start the component was waiting for and goes on to
    // OnDisable and OnDestroy.
    Destroy(object);
    EXPECT_TRUE(watch);
    EXPECT_THAT(journal, ElementsAre("d.Awake", "d.OnEnable"));
    runtime.Step();
    EXPECT_FALSE(watch);
    EXPECT_THAT(journal, ElementsAre("d.Awake", "d.OnEnable", "d.OnDisable", "d.OnDestroy"));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    GameObject& object = GameObject::Create("Keeper");
    auto& first = object.AddComponent<LifecycleRecorder>(journal, "first");
    object.AddComponent<LifecycleRecorder>(journal, "second");
    // Runs OnDisable and OnDestroy before it returns, with no step needed. The reference first
    // must not be used from here on.
    DestroyImmediate(first);
    EXPECT_EQ(object.componentCount(), 1u);
    EXPECT_THAT(journal, ElementsAre("first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable",
                                     "first.OnDisable", "first.OnDestroy"));
}

TEST_F(Lifecycle, ComponentNeverAwokenGetsNoOnDestroy) {
    GameObject& object = GameObject::Create("Inactive");
    object.SetActive(false);
    // Without an Awake there is nothing for OnDestroy to undo, so neither is called; the object
    // was switched off before the component came.
    object.AddComponent<LifecycleRecorder>(journal, "never");
    DestroyImmediate(object);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Lifecycle, ApplicationNotificationsReachActiveComponentsOnly) {
    GameObject::Create("On").AddComponent<LifecycleRecorder>(journal, "on");
    GameObject& off = GameObject::Create("Off");
    off.AddComponent<LifecycleRecorder>(journal, "off");
    off.SetActive(false);
    // Drops the entries from creating and switching off, so just the notifications are left to
    // compare.
    journal.clear();
    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    Application::NotifyQuit();
    // The second quit is not passed on to the components, while quitRequested stays true.
    Application::NotifyQuit();
    EXPECT_THAT(journal, ElementsAre("on.Focus(false)", "on.Pause(true)", "on.Quit"));
    EXPECT_TRUE(Application::quitRequested());
}

class ThrowsOnFocus : public Component {
protected:
    void OnApplicationFocus(bool) override { throw std::runtime_error("disk full"); }
};

// The exception must be caught around the single handler: NotifyFocus returns normally, the other
// object still gets its call, and the exception's text ends up in the error log.
TEST_F(Lifecycle, AFailingNotificationHandlerIsLoggedAndTheOthersStillHearIt) {
    LogCapture log;
    GameObject::Create("Broken").AddComponent<ThrowsOnFocus>();
    GameObject::Create("Fine").AddComponent<LifecycleRecorder>(journal, "fine");
    journal.clear();
    Application::NotifyFocus(false);
    EXPECT_THAT(journal, ElementsAre("fine.Focus(false)"));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "disk full"));
}

TEST_F(Lifecycle, FindByTagAndChildByName) {
    GameObject& player = GameObject::Create("Bird");
    player.SetTag("Player");
    GameObject& wing = GameObject::Create("Wing", &player.transform());
    GameObject::Create("Tip", &wing.transform());
    GameObject& hidden = GameObject::Create("Hidden");
    // The inactive object has the same tag, so a single result shows that the search passes over
    // inactive objects.
    hidden.SetTag("Player");
    hidden.SetActive(false);

    EXPECT_EQ(GameObject::FindWithTag("Player"), &player);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
    // Find follows a path from child to child. A bare name is looked up among the direct children,
    // so the grandchild Tip is not found without Wing in front of it.
    ASSERT_NE(player.transform().Find("Wing/Tip"), nullptr);
    EXPECT_EQ(player.transform().Find("Wing/Tip")->name(), "Tip");
    EXPECT_EQ(player.transform().Find("Tip"), nullptr);
}

TEST_F(Lifecycle, ARequiredComponentIsTheFirstOneOrAnErrorNamingTheObject) {
    GameObject& object = GameObject::Create("Crate");
    auto& recorder = object.AddComponent<LifecycleRecorder>(journal, "a");
    EXPECT_EQ(&object.GetRequiredComponent<LifecycleRecorder>(), &recorder);
    // Takes away the only recorder, so the same call that answered above now has to throw, with
    // the object's name in the message.
    DestroyImmediate(recorder);
    try {
        object.GetRequiredComponent<LifecycleRecorder>();
        FAIL() << "a missing component was answered";
    } catch (const NullReferenceException& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Crate"));
    }
}

TEST_F(Lifecycle, WeakReferenceOfDestroyedComponentIsNull) {
    GameObject& object = GameObject::Create("A");
    Weak<LifecycleRecorder> weak(object.AddComponent<LifecycleRecorder>(journal, "a"));
    EXPECT_TRUE(weak);
    // The object takes its components with it, and a weak reference to one of them turns null
    // instead of dangling.
    DestroyImmediate(object);
    EXPECT_FALSE(weak);
    EXPECT_EQ(weak.get(), nullptr);
}

}  // namespace
