/*
 * Checks UIEventBus, a static bus that calls the handlers of a named event at once, inside Send.
 * An entry is made of a name, a method given as a template argument and the owner's address, and
 * it belongs to the newest living Runtime. Probes write their calls to a shared journal, and its
 * order is what the tests compare. Many tests let a handler send again or change the listeners
 * during a Send, where two rules hold: a removed handler is not called any more, and an added one
 * waits for the next Send.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/Runtime.hpp"

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes "<label>:<event name>" to a shared journal, then does what the test asked of it.
class Probe {
public:
    Probe(std::string label, std::vector<std::string>& journal)
        : label_(std::move(label)), journal_(journal) {}

    void Answer(const GameEventMessage& message) {
        // The entry is written before the action runs, so what a nested send writes comes after
        // the handler that made it.
        journal_.push_back(label_ + ":" + std::string(message.name));
        if (action) {
            // A copy runs, so the action may clear or replace itself.
            const std::function<void()> run = action;
            run();
        }
    }
    void AnswerWithoutMessage() { journal_.push_back(label_ + ".bare"); }

    std::function<void()> action;

private:
    std::string label_;
    std::vector<std::string>& journal_;
};

// The method is part of what identifies an entry, so Listen and Unlisten have to name the same
// one.
void Listen(std::string_view name, Probe& probe) {
    UIEventBus::AddListener<&Probe::Answer>(name, &probe);
}
bool Unlisten(std::string_view name, Probe& probe) {
    return UIEventBus::RemoveListener<&Probe::Answer>(name, &probe);
}

class UIEventBusTest : public ::testing::Test {
protected:
    // Empties the journal while handing it over, so the next check sees just the sends made since.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    // The probes keep a reference to the journal, so it is declared before them and outlives them.
    std::vector<std::string> journal;
    Runtime runtime;
    Probe a{"a", journal};
    Probe b{"b", journal};
    Probe c{"c", journal};
};

// Two methods of one owner are two entries, and a method may do without the message. b is added
// ahead of a, so delivery sorted by label would show.
TEST_F(UIEventBusTest, SendCallsTheHandlersOfThatNameInRegistrationOrder) {
    Listen("Level Load", b);
    Listen("Level Load", a);
    UIEventBus::AddListener<&Probe::AnswerWithoutMessage>("Level Load", &a);
    Listen("Level Load", c);
    Listen("Match Started", a);

    UIEventBus::Send("Level Load");

    EXPECT_THAT(journal, ElementsAre("b:Level Load", "a:Level Load", "a.bare", "c:Level Load"));
}

TEST_F(UIEventBusTest, OnlyTheExactNameIsDelivered) {
    Listen("Match Paused", a);
    // These differ from the registered name by case, by a space at either end, by being only its
    // beginning, by being empty and by running on.
    for (const char* other :
         {"match paused", "Match Paused ", " Match Paused", "Match", "", "Match Paused2"}) {
        SCOPED_TRACE(other);
        UIEventBus::Send(other);
        EXPECT_THAT(journal, IsEmpty());
    }
    UIEventBus::Send("Match Paused");
    EXPECT_THAT(journal, ElementsAre("a:Match Paused"));
}

TEST_F(UIEventBusTest, DuplicateRegistrationRunsTwiceAndEachRemoveTakesOne) {
    Listen("Match Paused", a);
    Listen("Match Paused", a);
    UIEventBus::Send("Match Paused");
    EXPECT_EQ(TakeJournal().size(), 2u);

    EXPECT_TRUE(Unlisten("Match Paused", a));
    UIEventBus::Send("Match Paused");
    EXPECT_EQ(TakeJournal().size(), 1u);

    EXPECT_TRUE(Unlisten("Match Paused", a));
    // Both adds are used up, so a third remove finds nothing and answers false.
    EXPECT_FALSE(Unlisten("Match Paused", a));
    UIEventBus::Send("Match Paused");
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(UIEventBusTest, RemoveDeletesTheFirstMatch) {
    Listen("Match Paused", a);
    Listen("Match Paused", b);
    Listen("Match Paused", a);
    // Of a, b, a the first entry goes and b, a is left; taking the last one would leave a, b.
    ASSERT_TRUE(Unlisten("Match Paused", a));
    UIEventBus::Send("Match Paused");
    EXPECT_THAT(journal, ElementsAre("b:Match Paused", "a:Match Paused"));
}

TEST_F(UIEventBusTest, RemovingWhatWasNeverAddedChangesNothing) {
    Listen("Match Paused", a);
    const struct {
        const char* description;
        std::function<bool()> remove;
    } cases[] = {
        {"other owner", [&] { return Unlisten("Match Paused", b); }},
        {"other method",
         [&] { return UIEventBus::RemoveListener<&Probe::AnswerWithoutMessage>("Match Paused", &a); }},
        {"other name", [&] { return Unlisten("Match Resumed", a); }},
        {"name never used", [&] { return Unlisten("Nobody Listens", a); }},
    };
    // A removal that misses on the owner, the method or the name must answer false, and the send
    // after it shows that a's entry is untouched.
    for (const auto& removal : cases) {
        SCOPED_TRACE(removal.description);
        EXPECT_FALSE(removal.remove());
        UIEventBus::Send("Match Paused");
        EXPECT_THAT(TakeJournal(), ElementsAre("a:Match Paused"));
    }
    EXPECT_EQ(UIEventBus::ListenerCount("Nobody Listens"), 0u);
}

TEST_F(UIEventBusTest, RemovedOwnerIsNotCalledAndReaddingAnswersOnce) {
    // The pooled-object pattern: the same handlers added on enable and removed on disable.
    Listen("Match Paused", a);
    Listen("Match Paused", b);
    ASSERT_TRUE(Unlisten("Match Paused", a));
    UIEventBus::Send("Match Paused");
    EXPECT_THAT(TakeJournal(), ElementsAre("b:Match Paused"));

    Listen("Match Paused", a);
    UIEventBus::Send("Match Paused");
    EXPECT_THAT(journal, ElementsAre("b:Match Paused", "a:Match Paused"));
}

TEST_F(UIEventBusTest, OwnerOfADerivedClassIsCalledThroughTheMethodsBase) {
    // Probe is the second base, so its address differs from the pillar's.
    struct Tagged {
        virtual ~Tagged() = default;
        int tag = 7;
    };
    struct Pillar : Tagged, Probe {
        explicit Pillar(std::vector<std::string>& journal) : Probe("pillar", journal) {}
    } pillar(journal);

    // The owner has to be converted to Probe* before its address is kept, or Answer would look for
    // label_ in the wrong place. The remove needs the same conversion, or it would not find the
    // entry.
    UIEventBus::AddListener<&Probe::Answer>("Match Paused", &pillar);
    UIEventBus::Send("Match Paused");
    EXPECT_THAT(journal, ElementsAre("pillar:Match Paused"));
    EXPECT_TRUE(UIEventBus::RemoveListener<&Probe::Answer>("Match Paused", &pillar));
}

TEST_F(UIEventBusTest, NullOwnerIsRefused) {
    EXPECT_THROW(UIEventBus::AddListener<&Probe::Answer>("Match Paused", nullptr), ArgumentNullException);
    // The refusal leaves no half-made entry behind for a later send to call.
    EXPECT_EQ(UIEventBus::ListenerCount("Match Paused"), 0u);
}

TEST_F(UIEventBusTest, AnotherNameSentByAHandlerIsDeliveredBeforeTheHandlerGoesOn) {
    Listen("Level Load", a);
    Listen("Level Load", b);
    Listen("Match View Opened", c);
    // Send is an ordinary nested call: c has answered by the time it returns, and b, next in the
    // outer send, waits until a is done.
    a.action = [&] {
        UIEventBus::Send("Match View Opened");
        journal.push_back("a.after-send");
    };

    UIEventBus::Send("Level Load");

    EXPECT_THAT(journal, ElementsAre("a:Level Load", "c:Match View Opened", "a.after-send", "b:Level Load"));
}

TEST_F(UIEventBusTest, SameNameSentFromItsOwnHandlerNests) {
    Listen("N", a);
    Listen("N", b);
    int depth = 0;
    a.action = [&] {
        // Only the first call sends, or a would call itself without end. The journal reads: outer
        // a, nested a, nested b, then outer b.
        if (++depth == 1) {
            UIEventBus::Send("N");
        }
    };

    UIEventBus::Send("N");

    EXPECT_THAT(journal, ElementsAre("a:N", "a:N", "b:N", "b:N"));
}

TEST_F(UIEventBusTest, HandlerRemovedInANestedSendStaysRemovedForTheOuterOne) {
    // b's first call sends the same name again; in that nested send a removes itself. The outer
    // send, already past a, must still reach c and d exactly once each.
    Probe d("d", journal);
    for (Probe* probe : {&a, &b, &c, &d}) {
        Listen("N", *probe);
    }
    bool sent = false;
    // The flag limits b to one nested send. The removal made there takes out an entry in front of
    // the outer send's position: if the entries behind it moved up at once, the outer send would
    // go from b straight to d and miss c.
    b.action = [&] {
        if (!std::exchange(sent, true)) {
            a.action = [&] { Unlisten("N", a); };
            UIEventBus::Send("N");
        }
    };

    UIEventBus::Send("N");
    EXPECT_THAT(TakeJournal(), ElementsAre("a:N", "b:N", "a:N", "b:N", "c:N", "d:N", "c:N", "d:N"));

    UIEventBus::Send("N");
    EXPECT_THAT(journal, ElementsAre("b:N", "c:N", "d:N"));
    EXPECT_EQ(UIEventBus::ListenerCount("N"), 3u);
}

TEST_F(UIEventBusTest, HandlerRemovedDuringASendIsNotCalledAfterTheRemove) {
    // firstSend is the send during which the removal happens. A handler that had its turn before
    // the removal is still in it and is missing from secondSend only.
    const struct {
        const char* description;
        Probe* remover;
        std::vector<Probe*> removed;
        std::vector<std::string> firstSend;
        std::vector<std::string> secondSend;
    } cases[] = {
        {"itself", &a, {&a}, {"a:N", "b:N", "c:N"}, {"b:N", "c:N"}},
        {"a later handler", &a, {&b}, {"a:N", "c:N"}, {"a:N", "c:N"}},
        {"every later handler", &a, {&b, &c}, {"a:N"}, {"a:N"}},
        {"an earlier handler", &c, {&a}, {"a:N", "b:N", "c:N"}, {"b:N", "c:N"}},
    };
    for (const auto& removal : cases) {
        SCOPED_TRACE(removal.description);
        // A runtime made inside the fixture's own starts with an empty listener list, so a case
        // does not inherit the handlers of the one before.
        const Runtime freshBus;
        for (Probe* probe : {&a, &b, &c}) {
            Listen("N", *probe);
        }
        removal.remover->action = [&] {
            // Cleared first, so that the removal happens once; in the second send the entries
            // would already be gone and the EXPECT_TRUE below would fail.
            removal.remover->action = nullptr;
            for (Probe* probe : removal.removed) {
                EXPECT_TRUE(Unlisten("N", *probe));
            }
        };

        UIEventBus::Send("N");
        EXPECT_EQ(TakeJournal(), removal.firstSend);
        UIEventBus::Send("N");
        EXPECT_EQ(TakeJournal(), removal.secondSend);
    }
}

TEST_F(UIEventBusTest, HandlerAddedDuringASendIsFirstCalledByTheNextSend) {
    const struct {
        const char* description;
        bool listensBefore;
        std::function<void()> change;
    } cases[] = {
        {"a new handler", false, [&] { Listen("N", c); }},
        // Re-adding is an add: the running send does not bring the removed entry back.
        {"a handler removed and added again", true,
         [&] {
             Unlisten("N", c);
             Listen("N", c);
         }},
    };
    for (const auto& addition : cases) {
        SCOPED_TRACE(addition.description);
        const Runtime freshBus;
        Listen("N", a);
        Listen("N", b);
        if (addition.listensBefore) {
            Listen("N", c);
        }
        a.action = [&] {
            // The change belongs to the first send alone. Left in place, the second case would
            // remove and add c again during the second send, and c would miss that one too.
            a.action = nullptr;
            addition.change();
        };

        UIEventBus::Send("N");
        EXPECT_THAT(TakeJournal(), ElementsAre("a:N", "b:N"));
        UIEventBus::Send("N");
        EXPECT_THAT(TakeJournal(), ElementsAre("a:N", "b:N", "c:N"));
    }
}

TEST_F(UIEventBusTest, ManyNamesAddedDuringASendLeaveTheRunningDeliveryIntact) {
    Listen("N", a);
    Listen("N", b);
    a.action = [&] {
        for (int i = 0; i < 200; ++i) {
            // The name is a temporary string that is gone once Listen returns, so the send of
            // "Fresh 150" works only if the bus does not lean on the caller's text. The many new
            // names may also make its storage grow while Send is still going through N's handlers.
            Listen("Fresh " + std::to_string(i), c);
        }
    };

    UIEventBus::Send("N");
    EXPECT_THAT(TakeJournal(), ElementsAre("a:N", "b:N"));
    UIEventBus::Send("Fresh 150");
    EXPECT_THAT(journal, ElementsAre("c:Fresh 150"));
}

// The observer hears a send before the listeners of that name do, and it also hears names that
// nobody listens to. The nested send is written after a:Level Load because a makes it from within
// its own answer.
TEST_F(UIEventBusTest, ObserversHearEverySendInTheOrderItWasMade) {
    Probe log("log", journal);
    UIEventBus::AddObserver<&Probe::Answer>(&log);
    Listen("Level Load", a);
    a.action = [&] { UIEventBus::Send("Match View Opened"); };

    UIEventBus::Send("Level Load");
    UIEventBus::Send("Options View Opened");
    EXPECT_THAT(TakeJournal(), ElementsAre("log:Level Load", "a:Level Load", "log:Match View Opened",
                                           "log:Options View Opened"));

    EXPECT_TRUE(UIEventBus::RemoveObserver<&Probe::Answer>(&log));
    EXPECT_FALSE(UIEventBus::RemoveObserver<&Probe::Answer>(&log));
    UIEventBus::Send("Options View Opened");
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(UIEventBusTest, HandlerThatThrowsLeavesTheBusUsable) {
    Listen("N", a);
    Listen("N", b);
    Listen("N", c);
    // The exception leaves Send before c has its turn and just after b was removed. The next send
    // must find b gone and c in place, so a send cut short may neither lose the removal nor block
    // later deliveries.
    a.action = [&] {
        a.action = nullptr;
        Unlisten("N", b);
        throw std::runtime_error("handler failed");
    };

    EXPECT_THROW(UIEventBus::Send("N"), std::runtime_error);
    EXPECT_THAT(TakeJournal(), ElementsAre("a:N"));

    UIEventBus::Send("N");
    EXPECT_THAT(journal, ElementsAre("a:N", "c:N"));
    EXPECT_EQ(UIEventBus::ListenerCount("N"), 2u);
}

TEST(UIEventBusRuntime, EachRuntimeHasItsOwnListeners) {
    std::vector<std::string> journal;
    Runtime outer;
    Probe a("a", journal);
    Listen("Match Paused", a);
    {
        // While inner lives, the static calls go to its empty list. Once it is destroyed, outer is
        // in use again with a still listening.
        Runtime inner;
        UIEventBus::Send("Match Paused");
        EXPECT_THAT(journal, IsEmpty());
    }
    UIEventBus::Send("Match Paused");
    EXPECT_THAT(journal, ElementsAre("a:Match Paused"));
}

}  // namespace
