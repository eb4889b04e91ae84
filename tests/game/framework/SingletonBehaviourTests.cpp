/*
 * Checks when a SingletonBehaviour counts as registered and when DoNotDestroy protects a
 * hierarchy. Registration happens as a component is added or enabled, is cleared when a component
 * of the type is destroyed, and belongs to the current Runtime. The tests therefore drive
 * AddComponent, SetActive, frame steps and nested Runtimes, and read the outcome through
 * HasInstance, Instance and the captured log.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/framework/DoNotDestroy.hpp"
#include "game/framework/SingletonBehaviour.hpp"

namespace {

class Keeper : public SingletonBehaviour<Keeper> {};

class Singletons : public ::testing::Test {
protected:
    Engine::LogCapture log;
    Engine::Runtime runtime;
};

TEST_F(Singletons, InstanceBeforeRegistrationFailsWithTheTypeName) {
    EXPECT_FALSE(Keeper::HasInstance());
    try {
        Keeper::Instance();
        // By default FAIL records the failure and returns from the test, so reaching it does not
        // run the catch below.
        FAIL() << "expected a failure";
    } catch (const std::exception& failure) {
        EXPECT_STREQ(failure.what(), "No instance of Keeper present in scene");
    }
}

TEST_F(Singletons, SecondInstanceIsRejectedAndItsDestructionClearsTheRegistration) {
    Engine::GameObject& first = Engine::GameObject::Create("First");
    Keeper& survivor = first.AddComponent<Keeper>();
    EXPECT_EQ(&Keeper::Instance(), &survivor);

    Engine::GameObject& second = Engine::GameObject::Create("Second");
    // The rejection is logged, not thrown, and the first instance keeps the registration until the
    // step below destroys the duplicate.
    second.AddComponent<Keeper>();
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "More than one singleton object of type Keeper exists."));
    EXPECT_EQ(&Keeper::Instance(), &survivor);

    runtime.Step();
    EXPECT_EQ(second.GetComponent<Keeper>(), nullptr) << "the duplicate's component is destroyed";
    EXPECT_NE(Engine::GameObject::Find("Second"), nullptr) << "its object stays";
    EXPECT_FALSE(Keeper::HasInstance()) << "any destruction of the type clears the registration";

    first.SetActive(false);
    first.SetActive(true);
    EXPECT_EQ(&Keeper::Instance(), &survivor) << "enabling the survivor registers it again";
}

TEST_F(Singletons, DestroyedInstanceReadsAsAbsent) {
    Engine::GameObject& object = Engine::GameObject::Create("Only");
    object.AddComponent<Keeper>();
    // Takes effect without a step, so the registration is gone on the next line.
    Engine::DestroyImmediate(object);
    EXPECT_FALSE(Keeper::HasInstance());
    EXPECT_THROW(Keeper::Instance(), Engine::InvalidOperationException);
}

TEST(SingletonRegistration, BelongsToItsRuntimeAndEndsWithIt) {
    Engine::LogCapture log;
    {
        Engine::Runtime ended;
        // The component is still alive when its Runtime ends, so the end of the Runtime itself
        // must drop the registration.
        Engine::GameObject::Create("Ended").AddComponent<Keeper>();
    }
    EXPECT_FALSE(Keeper::HasInstance()) << "no Runtime, no registration";

    Engine::Runtime outer;
    EXPECT_FALSE(Keeper::HasInstance()) << "a new Runtime starts with none registered";
    Keeper& outerKeeper = Engine::GameObject::Create("Outer").AddComponent<Keeper>();
    {
        // The newest Runtime is the current one, and the outer one becomes current again when this
        // block closes. Nested Runtimes must therefore end in reverse order, which the scopes
        // guarantee.
        Engine::Runtime inner;
        EXPECT_FALSE(Keeper::HasInstance()) << "another Runtime's instance is not this one's";
        Keeper& innerKeeper = Engine::GameObject::Create("Inner").AddComponent<Keeper>();
        EXPECT_EQ(&Keeper::Instance(), &innerKeeper);
    }
    EXPECT_EQ(&Keeper::Instance(), &outerKeeper) << "the inner Runtime's end leaves this one's alone";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "the two instances never clashed";
}

// Has no behaviour; it only gives IsPersistent a component to ask about.
class Probe : public Engine::Component {};

TEST_F(Singletons, DoNotDestroyCountsOnlyOnTheRootAndKeepsItsSubtreeAcrossLoads) {
    Engine::SceneManager::AddToBuildSettings(1, "Next", [](Engine::Scene&) {});
    Engine::GameObject& root = Engine::GameObject::Create("Root");
    Engine::GameObject& child = Engine::GameObject::Create("Child", &root.transform());
    Engine::GameObject& grandchild = Engine::GameObject::Create("Grandchild", &child.transform());
    // The marked child has a parent, so the marker protects neither the child nor the grandchild:
    // only the unmarked root is consulted.
    child.AddComponent<DoNotDestroy>();
    EXPECT_FALSE(DoNotDestroy::IsPersistent(grandchild.AddComponent<Probe>()));
    EXPECT_FALSE(DoNotDestroy::IsPersistent(child.AddComponent<Probe>()));

    Engine::GameObject& kept = Engine::GameObject::Create("Kept");
    kept.AddComponent<DoNotDestroy>();
    Engine::GameObject& under = Engine::GameObject::Create("Under", &kept.transform());
    EXPECT_TRUE(DoNotDestroy::IsPersistent(under.AddComponent<Probe>()));

    // The step after this single load destroys "Root" with its subtree, so root, child and
    // grandchild must not be used afterwards. The references to "Kept" and "Under" stay valid.
    Engine::SceneManager::LoadScene(1);
    runtime.Step();
    EXPECT_EQ(Engine::GameObject::Find("Root"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("Kept"), &kept);
    EXPECT_EQ(kept.transform().Find("Under"), &under.transform());
}

}  // namespace
