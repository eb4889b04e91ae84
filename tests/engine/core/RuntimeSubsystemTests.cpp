/*
 * Verifies how a Runtime creates, keeps and destroys its subsystems. The test types write to a
 * shared journal from their destructors, so the order in which they end can be read after the
 * Runtime has left its scope. A journal must therefore be attached to each subsystem made, and
 * must outlive the Runtime that owns it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"

using namespace Engine;

namespace {

// Writes "<name> ends" when it goes, and whether its own type could still be found then.
template <char Name>
struct Journaled : Subsystem {
    // The Runtime is kept so that the destructor can still query it while teardown is under way.
    explicit Journaled(Runtime& runtime) : runtime_(runtime) {}
    ~Journaled() override {
        // The journal is dereferenced without a null check, so every test must set it before the
        // Runtime ends.
        journal->push_back(std::string(1, Name) + " ends" +
                           (runtime_.FindSubsystem<Journaled>() != nullptr ? " while found" : ""));
    }
    std::vector<std::string>* journal = nullptr;
    int value = 0;

private:
    Runtime& runtime_;
};

using A = Journaled<'A'>;
using B = Journaled<'B'>;
using C = Journaled<'C'>;

TEST(RuntimeSubsystems, EachRuntimeMakesItsOwnOnFirstUseAndKeepsIt) {
    std::vector<std::string> journal;
    Runtime first;
    EXPECT_EQ(first.FindSubsystem<A>(), nullptr) << "finding does not create";
    A& made = first.GetSubsystem<A>();
    made.journal = &journal;
    made.value = 7;
    EXPECT_EQ(&first.GetSubsystem<A>(), &made);
    EXPECT_EQ(first.FindSubsystem<A>(), &made);
    EXPECT_EQ(first.FindSubsystem<B>(), nullptr) << "another type has a slot of its own";
    {
        Runtime second;
        EXPECT_EQ(second.FindSubsystem<A>(), nullptr);
        A& other = second.GetSubsystem<A>();
        other.journal = &journal;
        EXPECT_NE(&other, &made);
        EXPECT_EQ(other.value, 0);
    }
    // The inner Runtime has ended and taken its own A with it; the outer one's A has written
    // nothing yet.
    EXPECT_EQ(journal, std::vector<std::string>{"A ends"});
    EXPECT_EQ(first.GetSubsystem<A>().value, 7) << "the first Runtime's subsystem is untouched";
}

TEST(RuntimeSubsystems, EndInReverseOrderOfCreationAndAreNotFoundWhileEnding) {
    std::vector<std::string> journal;
    {
        Runtime runtime;
        // Created in an order unlike that of the types' slots.
        runtime.GetSubsystem<C>().journal = &journal;
        runtime.GetSubsystem<A>().journal = &journal;
        // Creation runs C, A, B, so the expected end is B, A, C, which neither creation order nor
        // alphabetical order would give.
        runtime.GetSubsystem<B>().journal = &journal;
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"B ends", "A ends", "C ends"}));
}

}  // namespace
