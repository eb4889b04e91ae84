/*
 * Tests the event manager, through which listeners subscribe to topics and callers invoke them. A
 * topic is addressed by enumeration members together with the result and argument types, so one
 * member can stand for several topics. The listeners write to a shared journal, which shows who
 * was called, with what and in which order, while a log capture holds the warnings and errors.
 * Topics belong to the current Runtime, so the fixture's own Runtime gives each test an empty
 * start. Several tests also cover the two clean-up topics, which drop scene-bound listeners and
 * then the topics that are not persistent.
 */
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/framework/DoNotDestroy.hpp"
#include "game/framework/EVM.hpp"

namespace {

using Engine::LogLevel;

// A, BC, AB and C are there because A with BC and AB with C join into the same text, ABC.
class Scoreboard {
public:
    enum class Topic { Scored, Best, A, BC, AB, C };
    friend constexpr std::string_view ToMemberName(Topic topic) {
        // Indexed by the enumerator's value, so the names must stay in the order of the
        // enumeration, and a new member needs its name at the same position.
        constexpr std::string_view names[] = {"Scored", "Best", "A", "BC", "AB", "C"};
        return names[static_cast<int>(topic)];
    }
};

// Has a member with the same name as one of Scoreboard's, so that only the enumeration differs.
class Rival {
public:
    enum class Topic { Scored };
    friend constexpr std::string_view ToMemberName(Topic /*topic*/) { return "Scored"; }
};

// Built at program start, before any test has a Runtime, and shared by the tests as constant keys.
const EVMEnumCollection scored = EVM::Concat(Scoreboard::Topic::Scored);
const EVMEnumCollection best = EVM::Concat(Scoreboard::Topic::Best);

// Writes what it hears to a journal shared by the fixture.
class Ear {
public:
    // The journal is kept by reference and must outlive the listener.
    Ear(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    template <class... A>
    void Hear(const A&... values) {
        // Joins the label and the values with spaces, so label "ear" with 1 and "two" gives "ear 1
        // two". Without values the fold is empty and the line is the label alone.
        std::string line = label_;
        ((line += " " + ToText(values)), ...);
        journal_.push_back(line);
    }

    template <class... A>
    int Answer(const A&... values) {
        // Leaves the same journal line as an action would, so both kinds of topic can be checked
        // against one expected text.
        Hear(values...);
        return answer;
    }

    int answer = 0;

private:
    template <class V>
    static std::string ToText(const V& value) {
        // Text is taken as it is, because std::to_string has no overload for strings.
        if constexpr (std::is_convertible_v<V, std::string>) {
            return std::string(value);
        } else {
            return std::to_string(value);
        }
    }

    std::vector<std::string>& journal_;
    std::string label_;
};

// The same, as a component, so that its subscriptions can be scene-bound.
class EarComponent : public Engine::Component {
public:
    explicit EarComponent(std::vector<std::string>& journal) : journal_(journal) {}
    // Uses the object's name in place of a label, so the journal tells which object was reached.
    void Hear() { journal_.push_back(gameObject().name()); }
    void HearPoints(const int& points) {
        journal_.push_back(gameObject().name() + " " + std::to_string(points));
    }

private:
    std::vector<std::string>& journal_;
};

class EventManager : public ::testing::Test {
protected:
    // Builds a listener for an action without arguments. Binding the same method and object again
    // gives an equal listener, which is how the tests unsubscribe without keeping the first one.
    template <auto Method, class Owner>
    static auto Bound(Owner& owner) {
        return EVM::CustomDelegate<>::Bind<Method>(&owner);
    }

    Engine::LogCapture log;
    Engine::Runtime runtime;
    std::vector<std::string> journal;
};

// Subscribes an action and an int function with the same arguments under one key, which makes two
// topics. The local listener is never unsubscribed, so each call within a test needs an argument
// list of its own: a repeated one would invoke the listener of the earlier call, which no longer
// exists.
template <class... A>
void ExpectArityDelivers(std::vector<std::string>& journal, std::string expected, const A&... values) {
    journal.clear();
    Ear ear(journal, "ear");
    EVM::SubscribeTo(&ear, scored, EVM::CustomDelegate<A...>::template Bind<&Ear::Hear<A...>>(&ear), false);
    EVM::Invoke(&ear, scored, values...);
    EXPECT_EQ(journal, std::vector<std::string>{expected}) << "action of " << sizeof...(A) << " arguments";

    journal.clear();
    // Gives 40 for no arguments up to 45 for five, so a result can be mistaken neither for the
    // default 0 nor for that of another argument count.
    ear.answer = static_cast<int>(sizeof...(A)) + 40;
    EVM::SubscribeTo(&ear, scored, EVM::CustomFunction<int, A...>::template Bind<&Ear::Answer<A...>>(&ear),
                     false);
    EXPECT_EQ(EVM::Invoke<int>(&ear, scored, values...), ear.answer)
        << "function of " << sizeof...(A) << " arguments";
    EXPECT_EQ(journal, std::vector<std::string>{expected});
}

TEST_F(EventManager, ActionsAndFunctionsOfZeroToFiveArgumentsReceiveTheirValues) {
    ExpectArityDelivers(journal, "ear");
    ExpectArityDelivers(journal, "ear 1", 1);
    ExpectArityDelivers(journal, "ear 1 two", 1, std::string("two"));
    ExpectArityDelivers(journal, "ear 1 two 3", 1, std::string("two"), 3L);
    ExpectArityDelivers(journal, "ear 1 two 3 4", 1, std::string("two"), 3L, 4u);
    ExpectArityDelivers(journal, "ear 1 two 3 4 5", 1, std::string("two"), 3L, 4u, std::int64_t{5});
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    // Six calls with two topics each make twelve. One clean-up topic is added, not two, because a
    // plain Ear is not bound to a scene and needs no listener removal.
    EXPECT_EQ(EVM::eventCollection().size(), 12u + 1u) << "twelve topics and the topic clean-up";
}

TEST_F(EventManager, TheSameBoundFunctionTwiceIsOneEntryButTwoObjectsAreTwo) {
    Ear first(journal, "first");
    Ear second(journal, "second");
    EVM::SubscribeTo(&first, scored, Bound<&Ear::Hear<>>(first), false);
    EVM::SubscribeTo(&first, scored, Bound<&Ear::Hear<>>(first), false);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Listener to Add: Hear to this topic: Scored already registered\n"));
    EVM::SubscribeTo(&second, scored, Bound<&Ear::Hear<>>(second), false);

    // A topic's list starts with a placeholder that is counted but writes nothing. The second
    // subscription of the first ear adds no entry, so the count is 1 + 2.
    EXPECT_EQ(EVM::FindTopic<void>(scored)->EntryCount(), 3u) << "placeholder and two listeners";
    EVM::Invoke("test", scored);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventManager, InvokingATopicWhoseOnlyListenerLeftCallsNothingAndSaysSo) {
    Ear ear(journal, "ear");
    // Differs from the default result, so a call that still reached the listener would show.
    ear.answer = 7;
    EVM::SubscribeTo(&ear, best, EVM::CustomFunction<int>::Bind<&Ear::Answer<>>(&ear), false);
    EVM::UnSubscribeBy(&ear, best, EVM::CustomFunction<int>::Bind<&Ear::Answer<>>(&ear));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    EXPECT_EQ(EVM::Invoke<int>("test", best), 0) << "the default result";
    EXPECT_TRUE(journal.empty());
    // The topic outlives its last listener, so this is an error about an empty topic and not the
    // warning about a missing one.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Topic found but  no delegates attached\n"));
}

TEST_F(EventManager, AnotherValueTypeOrResultTypeAddressesAnotherTopic) {
    Ear ear(journal, "ear");
    EVM::SubscribeTo(&ear, scored, EVM::CustomDelegate<int>::Bind<&Ear::Hear<int>>(&ear), false);
    // The value's type is part of the address: 2.5f looks for a float topic, and the next call for
    // a function that returns int. Neither exists, which makes the two warnings.
    EVM::Invoke("test", scored, 2.5f);
    EXPECT_EQ(EVM::Invoke<int>("test", scored, 2), 0) << "a missing function topic answers the default";
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Topic: Scored not found, cannot invoke it\n"));
    EXPECT_TRUE(journal.empty());
    // The literal 2 is an int, so this call reaches the subscription above.
    EVM::Invoke("test", scored, 2);
    EXPECT_EQ(journal, std::vector<std::string>{"ear 2"});
}

// The members, each with its enumeration, name a topic: names that join into the same text do not.
TEST_F(EventManager, TopicsMeetOnlyWhenTheirMembersAreTheSame) {
    struct Case {
        EVMEnumCollection subscribed;
        EVMEnumCollection invoked;
        bool meet;
    };
    using T = Scoreboard::Topic;
    // The pairs after the first differ in one way each: members that join into the same text, the
    // same name in another enumeration, a repeated member, and a second member from another
    // enumeration.
    const Case cases[] = {
        {EVM::Concat(T::A, T::BC), EVM::Concat(T::A, T::BC), true},
        {EVM::Concat(T::A, T::BC), EVM::Concat(T::AB, T::C), false},
        {EVM::Concat(T::Scored), EVM::Concat(Rival::Topic::Scored), false},
        {EVM::Concat(T::Scored, T::A), EVM::Concat(T::Scored, T::A, T::A), false},
        {EVM::Concat(T::A, Rival::Topic::Scored), EVM::Concat(T::A, T::Scored), false},
    };
    for (const Case& c : cases) {
        // Takes the place of the fixture's runtime for one round, so a topic from an earlier case
        // cannot be found by a later one.
        Engine::Runtime fresh;
        journal.clear();
        Ear ear(journal, "ear");
        EVM::SubscribeTo(&ear, c.subscribed, Bound<&Ear::Hear<>>(ear), false);
        EVM::Invoke("test", c.invoked);
        EXPECT_EQ(journal.size(), c.meet ? 1u : 0u)
            << c.subscribed.JoinedNames() << " / " << c.invoked.JoinedNames();
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Topic: ABC not found, cannot invoke it\n"));
}

TEST_F(EventManager, TheCleanUpPairLeavesPersistentTopicsWithTheirPersistentListeners) {
    Engine::GameObject& sceneObject = Engine::GameObject::Create("Scene Ear");
    EarComponent& sceneEar = sceneObject.AddComponent<EarComponent>(journal);
    Engine::GameObject& keptObject = Engine::GameObject::Create("Kept Ear");
    // The mark sits on the parent while the listener sits on its child, so the clean-up has to
    // look up the hierarchy to keep it.
    keptObject.AddComponent<DoNotDestroy>();
    Engine::GameObject& keptChild = Engine::GameObject::Create("Kept Child", &keptObject.transform());
    EarComponent& keptEar = keptChild.AddComponent<EarComponent>(journal);
    Ear plain(journal, "plain");

    // The last argument makes the topic persistent. The two subscriptions after it pass false and
    // do not take that back.
    EVM::SubscribeTo(&plain, scored, Bound<&Ear::Hear<>>(plain), true);
    EVM::SubscribeTo(&sceneEar, scored, Bound<&EarComponent::Hear>(sceneEar), false);
    EVM::SubscribeTo(&keptEar, scored, Bound<&EarComponent::Hear>(keptEar), false);
    EXPECT_NE(EVM::FindTopic<void>(scored), nullptr);
    EVM::SubscribeTo(&sceneEar, best, Bound<&EarComponent::Hear>(sceneEar), false);

    // Listeners go first and topics second. The second call also removes the clean-up topics
    // themselves, which is why one topic is left below.
    EVM::Invoke("test", EVM::Concat(EVM::Topic::RemoveListenersFromTopics));
    EVM::Invoke("test", EVM::Concat(EVM::Topic::RemoveTopics));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);

    EXPECT_EQ(EVM::eventCollection().size(), 1u) << "only the persistent topic is left";
    EVM::Invoke("test", scored);
    // The plain ear stays because it is no component, and the child stays because of its parent's
    // mark.
    EXPECT_EQ(journal, (std::vector<std::string>{"plain", "Kept Child"}))
        << "the first subscription made it persistent; the scene-bound listener left";
    EVM::Invoke("test", best);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Topic: Best not found, cannot invoke it\n"));
}

// The clean-up topics come into being with the first subscription that needs them. Before that,
// invoking them is like invoking any unknown topic.
TEST_F(EventManager, TheCleanUpPairWithNothingSubscribedSaysBothTopicsAreMissing) {
    EVM::Invoke("test", EVM::Concat(EVM::Topic::RemoveListenersFromTopics));
    EVM::Invoke("test", EVM::Concat(EVM::Topic::RemoveTopics));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Topic: RemoveListenersFromTopics not found, cannot invoke it\n"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Topic: RemoveTopics not found, cannot invoke it\n"));
}

TEST_F(EventManager, TopicCleanUpListsItsOwnRemovalFirstThenEveryTopicInCreationOrder) {
    Ear ear(journal, "ear");
    EVM::SubscribeTo(&ear, scored, Bound<&Ear::Hear<>>(ear), false);
    EVM::SubscribeTo(&ear, best, Bound<&Ear::Hear<>>(ear), false);
    // A persistent subscription, so its topic does not join the clean-up list: the names below
    // hold Best once, for the action without arguments.
    EVM::SubscribeTo(&ear, best, EVM::CustomDelegate<int>::Bind<&Ear::Hear<int>>(&ear), true);
    const auto* cleanUp = EVM::FindTopic<void>(EVM::Concat(EVM::Topic::RemoveTopics));
    ASSERT_NE(cleanUp, nullptr);
    std::vector<std::string> names;
    for (const auto& entry : *cleanUp->topicDelegate) {
        names.emplace_back(entry.functionName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"RemoveTopics", "Scored", "Best"}));
}

TEST_F(EventManager, ASelfRemovedSceneBoundListenerIsReportedByTheCleanUpOnlyForTypedTopics) {
    EarComponent& ear = Engine::GameObject::Create("Ear").AddComponent<EarComponent>(journal);
    EVM::SubscribeTo(&ear, scored, Bound<&EarComponent::Hear>(ear), true);
    EVM::SubscribeTo(&ear, scored, EVM::CustomDelegate<int>::Bind<&EarComponent::HearPoints>(&ear), true);
    // Leaving a topic does not withdraw the removal that was registered with the clean-up when the
    // listener subscribed.
    EVM::UnSubscribeBy(&ear, scored, Bound<&EarComponent::Hear>(ear));
    EVM::UnSubscribeBy(&ear, scored, EVM::CustomDelegate<int>::Bind<&EarComponent::HearPoints>(&ear));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    EVM::Invoke("test", EVM::Concat(EVM::Topic::RemoveListenersFromTopics));
    // Both removals now find nothing, but just the one for the topic with an int argument says so.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Listener to Remove: Ear (EarComponent) HearPoints not found\n"));
}

TEST_F(EventManager, UnsubscribingWhatIsNotThereIsReported) {
    Ear ear(journal, "ear");
    EarComponent& component = Engine::GameObject::Create("Probe").AddComponent<EarComponent>(journal);
    // Nothing has subscribed yet, so the topic itself is missing. After the next subscription the
    // topic exists and the listener is what cannot be found.
    EVM::UnSubscribeBy(&ear, scored, Bound<&Ear::Hear<>>(ear));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Topic not found for the Listener to Remove: Hear\n"));

    EVM::SubscribeTo(&ear, scored, Bound<&Ear::Hear<>>(ear), false);
    EVM::UnSubscribeBy(&ear, scored, Bound<&EarComponent::Hear>(component));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Listener to Remove: Probe (EarComponent) Hear not found\n"));
    EVM::UnSubscribeBy("Caller", scored, EVM::CustomDelegate<>::Anonymous([] {}));
    // Only the start of the text is checked, as a generated part follows it. Caller appears twice:
    // once as the object and once in the listener's name.
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "Listener to Remove: Caller Caller Anonymous Method "));
}

// An invocation calls the list as it was when it began; changes count from the next one.
TEST_F(EventManager, ChangesDuringAnInvocationCountFromTheNextOne) {
    Ear stayer(journal, "stayer");
    // Declared before the real listener is assigned, because the lambda refers to this variable by
    // reference. By the time it runs, the variable holds the listener that was subscribed, so it
    // removes itself.
    EVM::CustomDelegate<> quitter = EVM::CustomDelegate<>::Anonymous([] {});
    quitter = EVM::CustomDelegate<>::Anonymous([&] {
        journal.emplace_back("quitter");
        EVM::UnSubscribeBy("test", scored, quitter);
    });
    EVM::SubscribeTo("test", scored, quitter, false);
    EVM::SubscribeTo(&stayer, scored, Bound<&Ear::Hear<>>(stayer), false);
    EVM::Invoke("test", scored);
    EXPECT_EQ(journal, (std::vector<std::string>{"quitter", "stayer"}))
        << "a listener leaving lets the rest run";
    journal.clear();
    EVM::Invoke("test", scored);
    EXPECT_EQ(journal, std::vector<std::string>{"stayer"});

    Ear last(journal, "last");
    Ear late(journal, "late");
    journal.clear();
    // The first round starts with swapper and last, so last is still called and late is not. The
    // second round starts with swapper and late; its swap then finds last gone and late already
    // there, which gives the two warnings checked below.
    EVM::SubscribeTo("test", best, EVM::CustomDelegate<>::Anonymous([&] {
                         journal.emplace_back("swapper");
                         EVM::UnSubscribeBy(&last, best, Bound<&Ear::Hear<>>(last));
                         EVM::SubscribeTo(&late, best, Bound<&Ear::Hear<>>(late), false);
                     }),
                     false);
    EVM::SubscribeTo(&last, best, Bound<&Ear::Hear<>>(last), false);
    EVM::Invoke("test", best);
    EXPECT_EQ(journal, (std::vector<std::string>{"swapper", "last"}))
        << "removed and added count from the next one";
    journal.clear();
    EVM::Invoke("test", best);
    EXPECT_EQ(journal, (std::vector<std::string>{"swapper", "late"}));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Listener to Remove: (anonymous namespace)::Ear Hear not found\n"))
        << "the second swap finds last gone; another object reads as its type's full name";
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Listener to Add: Hear to this topic: Best already registered\n"));
}

TEST_F(EventManager, AListenerWhoseObjectIsDestroyedDuringTheInvocationIsNotCalled) {
    Engine::GameObject& victimObject = Engine::GameObject::Create("Victim");
    EarComponent& victim = victimObject.AddComponent<EarComponent>(journal);
    // Subscribed first so that it runs before the victim. Unlike a listener that was merely
    // unsubscribed during the round, one whose object is destroyed is skipped at once.
    EVM::SubscribeTo("test", scored, EVM::CustomDelegate<>::Anonymous([&] {
                         journal.emplace_back("killer");
                         Engine::DestroyImmediate(victimObject);
                     }),
                     true);
    EVM::SubscribeTo(&victim, scored, Bound<&EarComponent::Hear>(victim), true);
    EVM::Invoke("test", scored);
    EXPECT_EQ(journal, std::vector<std::string>{"killer"});
}

TEST_F(EventManager, AFunctionTopicAnswersItsLastListener) {
    Ear first(journal, "first");
    Ear second(journal, "second");
    first.answer = 1;
    second.answer = 2;
    EVM::SubscribeTo(&first, best, EVM::CustomFunction<int>::Bind<&Ear::Answer<>>(&first), false);
    EVM::SubscribeTo(&second, best, EVM::CustomFunction<int>::Bind<&Ear::Answer<>>(&second), false);
    // Both listeners run in order of subscription, and the 1 of the first gives way to the 2 of
    // the second.
    EXPECT_EQ(EVM::Invoke<int>("test", best), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventManager, AFailingListenerEndsTheInvocationAndReachesTheCaller) {
    Ear after(journal, "after");
    EVM::SubscribeTo("test", scored,
                     EVM::CustomDelegate<>::Anonymous([] { throw std::runtime_error("broken"); }), false);
    EVM::SubscribeTo(&after, scored, Bound<&Ear::Hear<>>(after), false);
    // The exception passes through Invoke, so the listener after the failing one is not reached.
    EXPECT_THROW(EVM::Invoke("test", scored), std::runtime_error);
    EXPECT_TRUE(journal.empty());
    EVM::UnSubscribeBy(&after, scored, Bound<&Ear::Hear<>>(after));
    // The placeholder and the failing listener remain. That the other could be removed shows that
    // the broken round left the list in working order.
    EXPECT_EQ(EVM::FindTopic<void>(scored)->EntryCount(), 2u) << "the list is usable afterwards";
}

TEST_F(EventManager, AListenerOfADestroyedComponentIsNeverCalled) {
    Engine::GameObject& object = Engine::GameObject::Create("Gone");
    EarComponent& ear = object.AddComponent<EarComponent>(journal);
    EVM::SubscribeTo(&ear, scored, EVM::CustomDelegate<int>::Bind<&EarComponent::HearPoints>(&ear), true);
    // Proves that the listener works while its object lives, so the silence after the destruction
    // has one cause.
    EVM::Invoke("test", scored, 1);
    Engine::DestroyImmediate(object);

    EVM::Invoke("test", scored, 2);
    EXPECT_EQ(journal, std::vector<std::string>{"Gone 1"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Topic found but  no delegates attached\n"));
    // Nobody unsubscribed: the invocation itself dropped the dead entry and left the placeholder.
    EXPECT_EQ((EVM::FindTopic<void, int>(scored)->EntryCount()), 1u) << "the dead listener left the list";
}

TEST_F(EventManager, AnAnonymousUnboundListenerIsNamedByItsCaller) {
    // Kept in a variable because a copy of the same delegate counts as the same listener. The
    // separate lambda further down, although equally empty, counts as a new one.
    EVM::CustomDelegate<> anonymous = EVM::CustomDelegate<>::Anonymous([] {});
    EVM::SubscribeTo("Menu", scored, anonymous, false);
    EVM::SubscribeTo("Menu", scored, anonymous, false);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "Listener to Add: Menu Anonymous Method "));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, " to this topic: Scored already registered\n"));
    EVM::SubscribeTo("Menu", scored, EVM::CustomDelegate<>::Anonymous([] {}), false);
    // The placeholder, the first lambda and the second one; the repeated subscription added
    // nothing.
    EXPECT_EQ(EVM::FindTopic<void>(scored)->EntryCount(), 3u) << "another lambda is another listener";
}

TEST_F(EventManager, ListenerExistsLooksForABoundObjectAndAMethodName) {
    Ear ear(journal, "ear");
    Ear other(journal, "other");
    EVM::SubscribeTo(&ear, scored, Bound<&Ear::Hear<>>(ear), false);
    // The object given here is just the caller. The lambda is not bound to it, so a search for
    // this object finds nothing.
    EVM::SubscribeTo(&other, scored, EVM::CustomDelegate<>::Anonymous([] {}), false);
    const auto& listeners = *EVM::FindTopic<void>(scored)->topicDelegate;
    EXPECT_TRUE(EVM::ListenerExists(listeners, &ear, "Hear"));
    EXPECT_FALSE(EVM::ListenerExists(listeners, &ear, "Answer"));
    EXPECT_FALSE(EVM::ListenerExists(listeners, &other, "Hear"));
    EXPECT_FALSE(EVM::ListenerExists(listeners, &other, "")) << "an unbound listener never matches";
}

TEST_F(EventManager, ConcatStringPutsTheMembersNameBeforeTheTexts) {
    // The member's name comes first and the texts follow in their order; without texts the name
    // stands alone.
    EXPECT_EQ(EVM::ConcatString(Scoreboard::Topic::Best, {"void", "int"}),
              (std::vector<std::string>{"Best", "void", "int"}));
    EXPECT_EQ(EVM::ConcatString(EVM::Topic::RemoveTopics), std::vector<std::string>{"RemoveTopics"});
}

TEST_F(EventManager, RemoveTopicTakesTheTopicAndIgnoresAnAbsentKey) {
    Ear ear(journal, "ear");
    EVM::SubscribeTo(&ear, scored, Bound<&Ear::Hear<>>(ear), true);
    // The delegate type is part of the key, so the key for an int action does not touch the topic
    // without arguments. The second removal has the matching type.
    EVM::RemoveTopic(EVM::TopicKeyOf<EVM::CustomDelegate<int>>(scored));
    EXPECT_NE(EVM::FindTopic<void>(scored), nullptr);
    EVM::RemoveTopic(EVM::TopicKeyOf<EVM::CustomDelegate<>>(scored));
    EXPECT_EQ(EVM::FindTopic<void>(scored), nullptr);
}

// Uses no fixture, as the test controls the lifetimes of two runtimes itself. The inner one hides
// the outer one's topics while it lives, and at the end of its scope the outer one is current
// again.
TEST(EventManagerRuntimes, EachRuntimeHasItsOwnTopics) {
    Engine::LogCapture log;
    std::vector<std::string> journal;
    Engine::Runtime outer;
    Ear ear(journal, "outer");
    EVM::SubscribeTo(&ear, scored, EVM::CustomDelegate<>::Bind<&Ear::Hear<>>(&ear), true);
    {
        Engine::Runtime inner;
        EVM::Invoke("test", scored);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Topic: Scored not found, cannot invoke it\n"));
    }
    EVM::Invoke("test", scored);
    EXPECT_EQ(journal, std::vector<std::string>{"outer"});
}

// The engine runs the clean-up when a Single load replaces the loaded scenes.
TEST_F(EventManager, ASingleLoadDropsTheOldScenesListenersAndTheTopicsThatWereNotPersistent) {
    // The function fills the scene when it is loaded, so it runs again for the second load of
    // scene 1 at the end of the test.
    Engine::SceneManager::AddToBuildSettings(1, "First", [this](Engine::Scene&) {
        EarComponent& sceneEar = Engine::GameObject::Create("Scene Ear").AddComponent<EarComponent>(journal);
        // The topic is persistent but this listener is bound to the scene, so the topic survives
        // the switch and the listener does not.
        EVM::SubscribeTo(&sceneEar, scored, Bound<&EarComponent::Hear>(sceneEar), true);
        EVM::SubscribeTo(&sceneEar, best, Bound<&EarComponent::Hear>(sceneEar), false);
        Engine::GameObject& kept = Engine::GameObject::Create("Kept Ear");
        kept.AddComponent<DoNotDestroy>();
        EarComponent& keptEar = kept.AddComponent<EarComponent>(journal);
        EVM::SubscribeTo(&keptEar, scored, Bound<&EarComponent::Hear>(keptEar), true);
    });
    Engine::SceneManager::AddToBuildSettings(2, "Second", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene(1);
    // LoadScene is followed by a step of the runtime, after which the scene's objects are expected
    // to be there.
    runtime.Step();
    EVM::Invoke("test", scored);
    EVM::Invoke("test", best);
    // The first two entries come from the topic Scored and the third from Best.
    EXPECT_EQ(journal, (std::vector<std::string>{"Scene Ear", "Kept Ear", "Scene Ear"}))
        << "the first load replaces nothing and cleans nothing";

    journal.clear();
    Engine::SceneManager::LoadScene(2);
    runtime.Step();
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    EVM::Invoke("test", scored);
    EXPECT_EQ(journal, std::vector<std::string>{"Kept Ear"});
    EXPECT_EQ(EVM::FindTopic<void>(best), nullptr);
    // The clean-up topic has removed itself along with Best, which sets up the load below.
    EXPECT_EQ(EVM::FindTopic<void>(EVM::Concat(EVM::Topic::RemoveTopics)), nullptr);

    // Invoking a missing clean-up topic would log a warning, so a quiet log shows that the engine
    // does not invoke the pair blindly. The count covers the whole test, as the log is never
    // cleared.
    Engine::SceneManager::LoadScene(1);
    runtime.Step();
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u)
        << "a switch with no clean-up topics is quiet";
}

}  // namespace
