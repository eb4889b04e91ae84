/*
 * Checks that a runtime's registry lists the labels that are active and enabled, in the order they
 * last became so. A helper turns the registry into names for comparison after every change.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/ScreenLabelRegistry.hpp"

using namespace Engine;

namespace {

// Names of the registered labels' objects, in drawing order.
std::vector<std::string> Registered(Runtime& runtime) {
    // A runtime without a registry gives an empty list, just as one without labels does, so the
    // first test asks for the registry itself.
    std::vector<std::string> names;
    if (const auto* registry = runtime.FindSubsystem<ScreenLabelRegistry>()) {
        for (const Weak<ScreenLabel>& label : registry->labels()) {
            names.push_back(label ? label->gameObject().name() : "<gone>");
        }
    }
    return names;
}

using Names = std::vector<std::string>;

TEST(ScreenLabel, IsRegisteredWhileActiveAndEnabledInTheOrderItWasEnabled) {
    Runtime runtime;
    EXPECT_EQ(runtime.FindSubsystem<ScreenLabelRegistry>(), nullptr);
    GameObject& parent = GameObject::Create("Parent");
    ScreenLabel& a = GameObject::Create("A").AddComponent<ScreenLabel>();
    ScreenLabel& b = GameObject::Create("B", &parent.transform()).AddComponent<ScreenLabel>();
    ScreenLabel& c = GameObject::Create("C").AddComponent<ScreenLabel>();
    EXPECT_EQ(Registered(runtime), (Names{"A", "B", "C"}));

    a.SetEnabled(false);
    EXPECT_EQ(Registered(runtime), (Names{"B", "C"}));
    a.SetEnabled(true);
    EXPECT_EQ(Registered(runtime), (Names{"B", "C", "A"}));

    // B's own flag stays on, yet it leaves the list with its parent and comes back at the end.
    parent.SetActive(false);
    EXPECT_EQ(Registered(runtime), (Names{"C", "A"}));
    parent.SetActive(true);
    EXPECT_EQ(Registered(runtime), (Names{"C", "A", "B"}));

    // Destroy is checked after a Step, DestroyImmediate straight away.
    Destroy(c.gameObject());
    runtime.Step();
    EXPECT_EQ(Registered(runtime), (Names{"A", "B"}));
    DestroyImmediate(b);
    EXPECT_EQ(Registered(runtime), (Names{"A"}));
}

TEST(ScreenLabel, EachRuntimeHasItsOwnLabels) {
    Runtime first;
    GameObject::Create("First").AddComponent<ScreenLabel>();
    {
        // Create names no runtime: the object must land in the newest one, and in no other.
        Runtime second;
        GameObject::Create("Second").AddComponent<ScreenLabel>();
        EXPECT_EQ(Registered(second), (Names{"Second"}));
    }
    EXPECT_EQ(Registered(first), (Names{"First"}));
}

}  // namespace
