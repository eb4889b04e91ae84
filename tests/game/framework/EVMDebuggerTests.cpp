/*
 * Drives the debugger's catalogue of topics by direct calls, without going through the event
 * manager's subscriptions. A topic is addressed by a list of texts: the declaring class, the
 * topic's name, the result type and then the argument types. The class picks a list of topics, and
 * the remaining texts pick the first equal entry in it, which collects the listeners and invokers.
 * A class that is not there is reported as a warning, while an unknown topic of a known class
 * passes silently.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/framework/EVM.hpp"
#include "game/framework/EVMDebugger.hpp"

namespace {

using Engine::LogLevel;

// Members are built in this order: the log capture comes first so that it also hears what creation
// logs, and the runtime comes before the object made in it.
class Catalogue : public ::testing::Test {
protected:
    Engine::LogCapture log;
    Engine::Runtime runtime;
    EVMDebugger& debugger = Engine::GameObject::Create("Debugger").AddComponent<EVMDebugger>();
    const std::vector<std::string> scoredOfInt{"Scoreboard", "Scored", "void", "int"};

    // Gives the first topic of the class without checking that it is the sole one. It needs an
    // earlier AddTopic, since at() throws for an absent class.
    const EVMDebugger::Topic& Only() {
        return debugger.topicPerDeclaringTypeCollection.at("Scoreboard").front();
    }
};

TEST_F(Catalogue, CreationMakesItTheInstanceAndTurnsOnTheManagersDebugMode) {
    EXPECT_EQ(EVMDebugger::instance(), &debugger);
    EXPECT_TRUE(EVM::debugMode());
    EVMDebugger& later = Engine::GameObject::Create("Later").AddComponent<EVMDebugger>();
    EXPECT_EQ(EVMDebugger::instance(), &later) << "the last one created";
}

TEST_F(Catalogue, ListenersAndInvokersGoToTheFirstEntryWithTheSameNameResultAndArguments) {
    // Serves only as an address that identifies the listener's object.
    int owner = 0;
    // A near miss placed at index 0: same class, name and result but no argument, so the calls for
    // the int topic must pass over it to index 1.
    debugger.AddTopic({"Scoreboard", "Scored", "void"}, "Maker", false);
    debugger.AddTopic(scoredOfInt, "Maker", true);
    debugger.AddTopic(scoredOfInt, "Maker", false);
    debugger.AddListener(scoredOfInt, "Hear", &owner, true);
    debugger.Invoke(scoredOfInt, "Utilities Gen");

    const auto& topics = debugger.topicPerDeclaringTypeCollection.at("Scoreboard");
    ASSERT_EQ(topics.size(), 3u) << "no duplicate check";
    EXPECT_TRUE(topics[0].subscriberCollection.empty()) << "another argument list";
    ASSERT_EQ(topics[1].subscriberCollection.size(), 1u);
    EXPECT_EQ(topics[1].subscriberCollection[0].functionName, "Hear");
    EXPECT_EQ(topics[1].parameterCollection, std::vector<std::string>{"int"});
    ASSERT_EQ(topics[1].invokerCollection.size(), 1u);
    EXPECT_EQ(topics[1].invokerCollection[0].text, "Utilities Gen");
    EXPECT_TRUE(topics[2].subscriberCollection.empty());

    debugger.RemoveListener(scoredOfInt, "Hear", &owner);
    EXPECT_TRUE(topics[1].subscriberCollection.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(Catalogue, RemovingAListenerOfAnotherObjectIsReported) {
    int owner = 0;
    // The same type as owner, so the address is what tells the two apart.
    int stranger = 0;
    debugger.AddTopic(scoredOfInt, "Maker", true);
    debugger.AddListener(scoredOfInt, "Hear", &owner, true);
    debugger.RemoveListener(scoredOfInt, "Hear", "Stranger");
    debugger.RemoveListener(scoredOfInt, "Hear", &stranger);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "Subscriber with this name Hear\nand this target class Stranger non found on Debugger\n"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(Only().subscriberCollection.size(), 1u);
}

TEST_F(Catalogue, AnUnknownClassKeyIsReportedAndAnUnknownTopicChangesNothing) {
    const std::vector<std::string> unknownClass{"Nobody", "Scored", "void"};
    debugger.AddListener(unknownClass, "Hear", "x", false);
    debugger.RemoveListener(unknownClass, "Hear", "x");
    debugger.Invoke(unknownClass, "x");
    // One warning for each of the three calls above.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Event Manager can't find the Declaring Class Key for this topic\n"));

    // Cleared so that the zero expected below covers just the calls on a known class.
    log.Clear();
    debugger.AddTopic(scoredOfInt, "Maker", true);
    const std::vector<std::string> otherTopic{"Scoreboard", "Best", "void"};
    debugger.AddListener(otherTopic, "Hear", "x", false);
    debugger.Invoke(otherTopic, "x");
    debugger.RemoveTopic(scoredOfInt);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_TRUE(Only().subscriberCollection.empty());
    EXPECT_TRUE(Only().invokerCollection.empty());
    EXPECT_EQ(debugger.topicPerDeclaringTypeCollection.at("Scoreboard").size(), 1u) << "RemoveTopic keeps it";
}

}  // namespace
