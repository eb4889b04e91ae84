/*
 * Fixes how LanguageSettings turns CSV text into a table of key, language and text, and how a
 * look-up reads it. Each test assigns languageCSV and then calls RefreshDatabase, which builds
 * textDatabase from it; the result is compared whole or queried through Text. The number of
 * comma-separated fields in a line decides which languages receive a text.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "game/model/LanguageSettings.hpp"

namespace {

using Engine::SystemLanguage;
using Table = LanguageSettings::TextDatabase;

constexpr SystemLanguage English = SystemLanguage::English;
constexpr SystemLanguage French = SystemLanguage::French;

TEST(LocalisationTable, BuildsEachLineAfterTheHeaderAndBeforeTheFinalLineFeed) {
    const struct {
        const char* name;
        const char* csv;
        Table expected;
    } cases[] = {
        {"header, one line and a final line break",
         "Key,English,French\nLevel text,Level,Niveau\n",
         {{"Level text", {{English, "Level"}, {French, "Niveau"}}}}},
        {"two fields give English only",
         "Key,English,French\nSolo,Only English\n",
         {{"Solo", {{English, "Only English"}}}}},
        {"one or four fields give the key without texts",
         "Key,English,French\nBare\nWide,a,b,c\n",
         {{"Bare", {}}, {"Wide", {}}}},
        {"a last line without its line feed is skipped",
         "Key,English,French\nKept,a,b\nLost,c,d",
         {{"Kept", {{English, "a"}, {French, "b"}}}}},
        {"a carriage return stays in the last field",
         "Key,English,French\r\nKey,Hello,Bonjour\r\nTwo,Hi\r\n",
         {{"Key", {{English, "Hello"}, {French, "Bonjour\r"}}}, {"Two", {{English, "Hi\r"}}}}},
        {"empty fields are texts",
         "Key,English,French\nBlank,,\n",
         {{"Blank", {{English, ""}, {French, ""}}}}},
        {"the line-break token is kept as written",
         "h\nTwo lines,First[EL]Second,Un[EL]Deux\n",
         {{"Two lines", {{English, "First[EL]Second"}, {French, "Un[EL]Deux"}}}}},
        {"only a header", "Key,English,French\n", {}},
        {"nothing at all", "", {}},
    };
    // A fresh object for each case keeps the rows of one case out of the next. Comparing the whole
    // table also catches a key that should not be there.
    for (const auto& c : cases) {
        LanguageSettings settings;
        settings.languageCSV = c.csv;
        settings.RefreshDatabase();
        EXPECT_EQ(settings.textDatabase, c.expected) << c.name;
    }
}

TEST(LocalisationTable, RebuildReplacesTheWholeTable) {
    LanguageSettings settings;
    // The first line is skipped whatever it holds, so a bare "h" serves as the header.
    settings.languageCSV = "h\nOld,a,b\n";
    settings.RefreshDatabase();
    settings.languageCSV = "h\nNew,c,d\n";
    settings.RefreshDatabase();
    // Adding to the earlier table would leave "Old" beside "New". The outer parentheses keep the
    // commas within the braces from splitting the macro's arguments.
    EXPECT_EQ(settings.textDatabase, (Table{{"New", {{English, "c"}, {French, "d"}}}}));
}

TEST(LocalisationTable, RepeatedKeyStopsTheRebuildAtThatLine) {
    LanguageSettings settings;
    settings.languageCSV = "Key,English,French\nA,one,un\nB,two,deux\nA,again,encore\nC,three,trois\n";
    // A try block is used because the message is compared too, key included.
    try {
        settings.RefreshDatabase();
        FAIL() << "a repeated key must fail the rebuild";
    } catch (const std::invalid_argument& failure) {
        EXPECT_STREQ(failure.what(), "An item with the same key has already been added. Key: A");
    }
    // Lines are added as they are read: A and B go in, the second A throws, and C is never
    // reached. A failed rebuild therefore leaves a partial table behind.
    EXPECT_EQ(settings.textDatabase,
              (Table{{"A", {{English, "one"}, {French, "un"}}}, {"B", {{English, "two"}, {French, "deux"}}}}))
        << "the lines before the repeat stay, the first texts of the key unchanged";
}

TEST(LocalisationTable, LookUpFailsForAMissingLanguageAndAddsAnAbsentKey) {
    LanguageSettings settings;
    settings.languageCSV = "h\nSolo,Only English\n";
    settings.RefreshDatabase();
    EXPECT_EQ(settings.Text("Solo", English), "Only English");
    // The key exists here, but its two-field line gave it English alone.
    EXPECT_THROW(settings.Text("Solo", French), Engine::KeyNotFoundException);

    // The look-up throws and still changes the table, so a key being present afterwards does not
    // mean it has texts.
    EXPECT_THROW(settings.Text("Never authored", English), Engine::KeyNotFoundException);
    EXPECT_TRUE(settings.textDatabase.ContainsKey("Never authored"))
        << "like the table's indexer, the look-up adds the absent key without texts";
    EXPECT_FALSE(settings.textDatabase.ContainsKey("Never authored", English));
}

}  // namespace
