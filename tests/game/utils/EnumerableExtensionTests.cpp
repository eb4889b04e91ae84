/*
 * Checks the collection helpers: conditional adds to dictionaries, swapping, shuffling, picking
 * and joining list elements, and tests for missing or empty collections. The adds run as typed
 * tests over a hashed and an ordered map, through a table of two interchangeable functions.
 * Randomised helpers get a seeded generator, so their results repeat from run to run. Several
 * tests also pin what must stay untouched after a refusal: the stored value, the value passed in,
 * or the whole list.
 */
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "game/utils/EnumerableExtension.hpp"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using VeltranUtils::Enumerable::EnumerableExtension;

namespace {

// The fixture is a template over the dictionary type, so each test body below is compiled and run
// once per map type.
template <class Dictionary>
class EnumerableExtensionAdd : public ::testing::Test {
protected:
    // TryAddKey is AddIfKeyNotPresent under another name; both are held to the same cases.
    using Add = std::function<bool(Dictionary&, int, std::string&&)>;
    const std::array<std::pair<const char*, Add>, 2> adds{{
        {"TryAddKey",
         [](Dictionary& d, int key, std::string&& value) {
             // std::move here only casts and hands the reference on; no string is moved until the
             // helper itself takes it. That lets the tests see whether a refused value was left
             // alone.
             return EnumerableExtension::TryAddKey(d, key, std::move(value));
         }},
        {"AddIfKeyNotPresent",
         [](Dictionary& d, int key, std::string&& value) {
             return EnumerableExtension::AddIfKeyNotPresent(d, key, std::move(value));
         }},
    }};
};

using Dictionaries = ::testing::Types<std::unordered_map<int, std::string>, std::map<int, std::string>>;
TYPED_TEST_SUITE(EnumerableExtensionAdd, Dictionaries);

TYPED_TEST(EnumerableExtensionAdd, AddsAnAbsentKey) {
    // The base class depends on the type parameter, so adds is found only through this->.
    for (const auto& [name, add] : this->adds) {
        SCOPED_TRACE(name);
        TypeParam dictionary{{1, "old"}};
        EXPECT_TRUE(add(dictionary, 2, "new"));
        EXPECT_EQ(dictionary.size(), 2u);
        EXPECT_EQ(dictionary.at(2), "new");
    }
}

TYPED_TEST(EnumerableExtensionAdd, PresentKeyAnswersFalseAndKeepsTheOldValueUntilAnIndexerWrite) {
    for (const auto& [name, add] : this->adds) {
        SCOPED_TRACE(name);
        TypeParam dictionary{{1, "old"}};
        std::string replacement = "replacement";
        // std::move does not empty the string by itself. The helper may take its content only once
        // it knows the key is absent, because the caller reuses the value after a false answer.
        EXPECT_FALSE(add(dictionary, 1, std::move(replacement)));
        EXPECT_EQ(dictionary.size(), 1u);
        EXPECT_EQ(dictionary.at(1), "old");
        EXPECT_EQ(replacement, "replacement") << "the refused value was consumed";

        // The level generator's add-or-replace: a false answer is followed by an indexer write.
        dictionary[1] = replacement;
        EXPECT_EQ(dictionary.at(1), "replacement");
    }
}

TEST(EnumerableExtension, NullPointerKeyIsRefused) {
    std::unordered_map<const char*, int> dictionary;
    // A null pointer is a legal key for the map itself, so the refusal has to come from the
    // helper, which answers false instead of throwing.
    EXPECT_FALSE(EnumerableExtension::TryAddKey(dictionary, nullptr, 1));
    EXPECT_FALSE(EnumerableExtension::AddIfKeyNotPresent(dictionary, nullptr, 1));
    EXPECT_THAT(dictionary, IsEmpty());
}

TEST(EnumerableExtension, SwapElementExchangesTwoEntries) {
    // Each row starts again from a, b, c, so after is the complete expected list and also shows
    // that the element not named keeps its place.
    const struct {
        const char* description;
        int first;
        int second;
        std::vector<char> after;
    } cases[] = {
        {"first and last of three (the carousels)", 0, 2, {'c', 'b', 'a'}},
        {"either order", 2, 0, {'c', 'b', 'a'}},
        {"neighbours", 1, 2, {'a', 'c', 'b'}},
        {"an index with itself", 1, 1, {'a', 'b', 'c'}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.description);
        std::vector<char> list{'a', 'b', 'c'};
        EnumerableExtension::SwapElement(list, test.first, test.second);
        EXPECT_EQ(list, test.after);
    }
}

TEST(EnumerableExtension, SwapElementOutsideTheListThrowsAndLeavesItUnchanged) {
    // Each row pairs one valid index with one invalid index, in both positions. With {0, 2} on two
    // elements the first index is fine, so both must be checked before anything is written, or the
    // list would be left half swapped.
    const struct {
        int first;
        int second;
        const char* actualValue;
    } cases[] = {
        {0, 2, "2"},
        {2, 0, "2"},
        {-1, 1, "-1"},
        {1, -1, "-1"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.first << ", " << test.second);
        std::vector<std::string> list{"first", "second"};
        try {
            EnumerableExtension::SwapElement(list, test.first, test.second);
            ADD_FAILURE() << "no exception";
        } catch (const Engine::ArgumentOutOfRangeException& error) {
            // The parameter is reported as "index" whichever of the two arguments was wrong; the
            // actual value tells which number it was.
            EXPECT_EQ(error.ParamName(), "index");
            EXPECT_EQ(error.ActualValue(), test.actualValue);
        }
        EXPECT_THAT(list, ElementsAre("first", "second"));
    }
}

TEST(EnumerableExtension, SwapElementWorksOnOtherIndexableLists) {
    // A fixed-size array and a deque show that the helper needs no more than indexing and a size,
    // not a vector.
    std::array<int, 3> array{1, 2, 3};
    EnumerableExtension::SwapElement(array, 0, 2);
    EXPECT_THAT(array, ElementsAre(3, 2, 1));

    std::deque<int> deque{1, 2, 3};
    EnumerableExtension::SwapElement(deque, 0, 1);
    EXPECT_THAT(deque, ElementsAreArray({2, 1, 3}));
}

TEST(EnumerableExtension, IsNullOrEmptyForMissingOrEmptyCollections) {
    const std::vector<int> empty;
    const std::vector<int> one{1};
    const std::map<int, int> dictionary{{1, 2}};
    // nullptr carries no collection type to deduce, so the type is spelled out here, unlike in the
    // calls below.
    EXPECT_TRUE(EnumerableExtension::IsNullOrEmpty<std::vector<int>>(nullptr));
    EXPECT_TRUE(EnumerableExtension::IsNullOrEmpty(&empty));
    EXPECT_FALSE(EnumerableExtension::IsNullOrEmpty(&one));
    EXPECT_FALSE(EnumerableExtension::IsNullOrEmpty(&dictionary));
}

TEST(EnumerableExtension, ShuffleNeverLeavesAnElementWithItself) {
    // Twenty seeds make it unlikely that a shuffle which may leave elements in place passes by
    // luck: for two elements it would have to swap them each time.
    for (std::int32_t seed = 0; seed < 20; ++seed) {
        Engine::SystemRandom random(seed);
        std::vector<int> two{1, 2};
        EnumerableExtension::ShuffleList(two, random);
        EXPECT_THAT(two, ElementsAre(2, 1));
        std::vector<int> one{7};
        EnumerableExtension::ShuffleList(one, random);
        // A single element has nowhere to go, so it is the one case where an element keeps its
        // place.
        EXPECT_THAT(one, ElementsAre(7));
        // Every element moves: a cycle through all of them.
        std::array<int, 5> five{0, 1, 2, 3, 4};
        EnumerableExtension::ShuffleArray(five, random);
        for (std::size_t index = 0; index < five.size(); ++index) {
            // Each value equals its starting index, so a match here means that element did not
            // move.
            EXPECT_NE(five[index], static_cast<int>(index));
        }
    }
}

TEST(EnumerableExtension, RandomElementComesFromTheListOrThrowsWhenEmpty) {
    Engine::SystemRandom random(3);
    const std::vector<std::string> names{"a", "b", "c"};
    std::map<std::string, int> seen;
    for (int draw = 0; draw < 60; ++draw) {
        // The indexer creates a count of zero for a new name, so the size of the map is the number
        // of different names drawn. Missing one of three in 60 even draws has odds of about 1 in
        // 10 billion.
        ++seen[EnumerableExtension::GetRandomElement(names, random)];
    }
    EXPECT_EQ(seen.size(), 3u);
    const std::vector<std::string> empty;
    EXPECT_THROW(EnumerableExtension::GetRandomElement(empty, random), Engine::ArgumentOutOfRangeException);
}

TEST(EnumerableExtension, ToStringJoinsWithoutATrailingSeparator) {
    const std::vector<int> numbers{1, 2, 3};
    const std::vector<int> empty;
    const std::vector<std::string> words{"x", "y"};
    // The separator may be a single character or a string, and a missing list joins to an empty
    // text just as an empty one does.
    EXPECT_EQ(EnumerableExtension::ToString(&numbers, ','), "1,2,3");
    EXPECT_EQ(EnumerableExtension::ToString(&numbers, " - "), "1 - 2 - 3");
    EXPECT_EQ(EnumerableExtension::ToString(&words, ", "), "x, y");
    EXPECT_EQ(EnumerableExtension::ToString(&empty, ','), "");
    EXPECT_EQ(EnumerableExtension::ToString<std::vector<int>>(nullptr, ','), "");
}

TEST(EnumerableExtension, AddOrUpdateAddsOrReplaces) {
    std::map<std::string, int> dictionary{{"kept", 1}};
    EnumerableExtension::AddOrUpdate(dictionary, "new", 2);
    EnumerableExtension::AddOrUpdate(dictionary, "kept", 3);
    EXPECT_EQ(dictionary, (std::map<std::string, int>{{"kept", 3}, {"new", 2}}));
    std::map<const int*, int> byPointer;
    // Unlike the conditional adds, which answer false, this helper throws on a null key.
    EXPECT_THROW(EnumerableExtension::AddOrUpdate(byPointer, nullptr, 1), Engine::ArgumentNullException);
}

}  // namespace
