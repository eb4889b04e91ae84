/*
 * Checks a dictionary of dictionaries that is addressed by two keys. The tests mostly start from
 * one small filled table and look at both the answer of an operation and the size of the table
 * afterwards, because the operations differ in what they may add. The outer indexer adds an empty
 * inner dictionary for an absent first key, while the inner indexer, Get and ContainsKey add no
 * value. Failed reads are told apart by the key that the exception names.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "game/utils/MultiKeyDictionary.hpp"

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The shape of the localisation table: text key, language, text.
using TextTable = MultiKeyDictionary<std::string, std::string, std::string>;

// Gives one outer entry, PLAY, with two languages; the sizes 1 and 2 expected in the tests below
// come from here.
TextTable FilledTable() {
    TextTable table;
    table.emplace("PLAY", TextTable::InnerDictionary{});
    table["PLAY"].emplace("English", "Play");
    table["PLAY"].emplace("French", "Jouer");
    return table;
}

TEST(MultiKeyDictionary, IndexingAnAbsentFirstKeyAddsAnEmptyInnerDictionary) {
    TextTable table = FilledTable();

    // Kept as a reference, so what is added through it later lands in the table itself.
    TextTable::InnerDictionary& inner = table["QUIT"];

    EXPECT_THAT(inner, IsEmpty());
    EXPECT_EQ(table.size(), 2u);
    EXPECT_TRUE(table.ContainsKey("QUIT"));
    // The empty string is tried as well, since an inner dictionary without entries must not
    // contain even that.
    for (const char* language : {"English", "French", ""}) {
        SCOPED_TRACE(language);
        EXPECT_FALSE(table.ContainsKey("QUIT", language));
    }
    inner.emplace("English", "Quit");
    // Finds the text added through the reference, which shows that the indexer gave the stored
    // dictionary and not a copy.
    EXPECT_EQ(table.Get("QUIT", "English"), "Quit");
}

TEST(MultiKeyDictionary, TwoKeyContainsKeyAnswersWithoutAddingAnything) {
    TextTable table = FilledTable();
    // The rows cover a missing second key, a missing first key and a first key that differs only
    // in case, which counts as another key.
    const struct {
        const char* key1;
        const char* key2;
        bool contained;
    } cases[] = {
        {"PLAY", "English", true},  {"PLAY", "French", true},   {"PLAY", "German", false},
        {"play", "English", false}, {"QUIT", "English", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.key1 << " / " << test.key2);
        EXPECT_EQ(table.ContainsKey(test.key1, test.key2), test.contained);
    }
    // Still only PLAY: had the lookup gone through the outer indexer, asking for QUIT and play
    // would have left two empty entries behind.
    EXPECT_EQ(table.size(), 1u);
    EXPECT_FALSE(table.ContainsKey("QUIT"));
}

TEST(MultiKeyDictionary, GetOfAMissingKeyThrowsKeyNotFoundNamingItAndAddsNothing) {
    // Being const, the table also shows that Get can be called without write access.
    const TextTable table = FilledTable();
    const struct {
        const char* key1;
        const char* key2;
        // The missing key in its quotes. When the first key is absent it is the one named, even
        // though the second was not found either.
        const char* named;
    } cases[] = {
        {"PLAY", "German", "'German'"},
        {"QUIT", "English", "'QUIT'"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.named);
        try {
            table.Get(test.key1, test.key2);
            // Without this line a Get that returned normally would pass the test unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const Engine::KeyNotFoundException& error) {
            EXPECT_THAT(error.what(), HasSubstr(test.named));
        }
    }
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at("PLAY").size(), 2u);
}

TEST(MultiKeyDictionary, TheInnerIndexerReadsAndNeverAddsAValue) {
    const struct {
        const char* key1;
        const char* key2;
        const char* value;  // nullptr: the read fails naming key2
        // For QUIT this is 0 and not a missing entry: the outer indexer has already added the
        // inner dictionary by the time the inner one fails.
        std::size_t innerSizeAfter;
    } cases[] = {
        {"PLAY", "English", "Play", 2},
        {"PLAY", "German", nullptr, 2},
        {"PLAY", "", nullptr, 2},
        {"QUIT", "English", nullptr, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.key1 << " / " << test.key2);
        // Built anew for each row, because a row with an absent first key changes the table.
        TextTable table = FilledTable();
        if (test.value != nullptr) {
            EXPECT_EQ(table[test.key1][test.key2], test.value);
        } else {
            try {
                const std::string& read = table[test.key1][test.key2];
                ADD_FAILURE() << "read '" << read << "' instead of failing";
            } catch (const Engine::KeyNotFoundException& error) {
                EXPECT_STREQ(error.what(), ("The given key '" + std::string(test.key2) +
                                            "' was not present in the dictionary.")
                                               .c_str());
            }
        }
        // Read with at, which does not add the key, so the check cannot create the entry it looks
        // for.
        EXPECT_EQ(table.at(test.key1).size(), test.innerSizeAfter);
        EXPECT_FALSE(table.ContainsKey(test.key1, "German"));
    }
}

TEST(MultiKeyDictionary, TheInnerIndexerChangesAValueThatIsThere) {
    TextTable table = FilledTable();
    table["PLAY"]["English"] = "Start";
    EXPECT_EQ(table.Get("PLAY", "English"), "Start");
    // Through a const reference the outer indexer, which may add, is replaced by at; the inner
    // indexer still works for reading and still throws for an absent key.
    const TextTable& view = table;
    EXPECT_EQ(view.at("PLAY")["French"], "Jouer");
    EXPECT_THROW(view.at("PLAY")["German"], Engine::KeyNotFoundException);
}

TEST(MultiKeyDictionary, EnumKeysAreNamedByTheirNumber) {
    // The shape of the aspect-ratio table: two enumerations and the data.
    enum class AspectRatioType { Ratio16By9 = 3 };
    // Landscape is the key left out of the table below, so its number, 1, is what the message has
    // to show.
    enum class OrientationType { Portrait = 0, Landscape = 1 };
    MultiKeyDictionary<AspectRatioType, OrientationType, float> table;
    table[AspectRatioType::Ratio16By9].emplace(OrientationType::Portrait, 0.5625f);

    EXPECT_EQ(table.Get(AspectRatioType::Ratio16By9, OrientationType::Portrait), 0.5625f);
    try {
        table.Get(AspectRatioType::Ratio16By9, OrientationType::Landscape);
        ADD_FAILURE() << "no exception";
    } catch (const Engine::KeyNotFoundException& error) {
        EXPECT_THAT(error.what(), HasSubstr("'1'"));
    }
}

TEST(MultiKeyDictionary, OrdinaryOuterOperationsStayAvailable) {
    TextTable table = FilledTable();
    // Localisation adds each text key with the ordinary add, so a duplicate text key is refused.
    EXPECT_FALSE(table.emplace("PLAY", TextTable::InnerDictionary{{"English", "Other"}}).second);
    // The refused add must leave the old inner dictionary whole, so the text is still Play and not
    // Other.
    EXPECT_EQ(table.Get("PLAY", "English"), "Play");

    // Erasing by the first key removes the inner dictionary with both of its texts.
    EXPECT_EQ(table.erase("PLAY"), 1u);
    EXPECT_THAT(table, IsEmpty());
}

}  // namespace
