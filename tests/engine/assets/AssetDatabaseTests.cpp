/*
 * Tests AssetDatabase with small JSON documents: references must resolve, and bad content must
 * raise a ContentError that names the file, the JSON pointer and the problem. Asset types have to
 * be registered before a load, since a document of an unknown type is refused. The Assets fixture
 * does this through Register in SetUp, while table-driven tests build a new database for each
 * case. Expected errors follow one pattern: load inside a try, call ADD_FAILURE if nothing is
 * thrown, and check the error in the catch.
 */
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.hpp"
#include "tests/support/TemporaryFolder.hpp"

using namespace Engine;

namespace {

class Note : public Asset {
public:
    std::string text;
    // Null for a JSON null, otherwise the Note whose id the field names.
    Note* next = nullptr;
    Color tint;
};

// Has no fields of its own, so it can be a reference target of the wrong type and the base for the
// "Keys" readers below.
class Other : public Asset {};

void Register(AssetDatabase& database) {
    database.RegisterType<Note>("Note", [](Note& note, const AssetReader& reader) {
        note.text = reader.String("text");
        note.next = reader.Reference<Note>("next", true);
        // The tint is optional: without it the note keeps its default colour.
        if (reader.Has("tint")) {
            note.tint = reader.ColorValue("tint");
        }
    });
    database.RegisterType<Other>("Other", [](Other&, const AssetReader&) {});
}

// GoogleTest builds a new fixture object for each test, so no assets or ids carry over between
// them.
class Assets : public ::testing::Test {
protected:
    void SetUp() override { Register(database); }

    // Hands the caught error back by value, so a test can check its pointer and problem after the
    // load.
    ContentError LoadExpectingError(const std::string& text) {
        try {
            database.LoadDocuments({{"notes.json", text}});
        } catch (const ContentError& error) {
            return error;
        }
        // ADD_FAILURE records the failure but does not leave the function, so an empty error has
        // to be returned after it.
        ADD_FAILURE() << "loaded without an error: " << text;
        return ContentError("", "", "");
    }

    AssetDatabase database;
};

TEST_F(Assets, ReferencesResolveWhateverTheOrderAndAcrossFiles) {
    database.LoadDocuments(
        {{"a.json", R"([{"type":"Note","id":"First","text":"a","next":"Second"}])"},
         {"b.json", R"({"type":"Note","id":"Second","text":"b","next":null,"tint":"#ff000080"})"}});
    Note& first = database.Get<Note>("First");
    // ASSERT ends the test here on a null pointer, before the lines below dereference it.
    ASSERT_NE(first.next, nullptr);
    EXPECT_EQ(first.next->text, "b");
    EXPECT_EQ(first.next->next, nullptr);
    EXPECT_FLOAT_EQ(first.next->tint.r, 1.0f);
    // The last two hex digits are alpha: 0x80 is 128, hence 128/255.
    EXPECT_NEAR(first.next->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(first.sourceFile(), "a.json");
    EXPECT_EQ(database.All<Note>().size(), 2u);
}

TEST_F(Assets, ProblemsNameTheFieldByItsJsonPointer) {
    const struct {
        const char* text;
        const char* pointer;
        const char* problem;
    } cases[] = {
        {R"([{"type":"Note","id":"A","text":3,"next":null}])", "/0/text",
         "expected a string, found a number"},
        {R"([{"type":"Note","id":"A","next":null}])", "/0/text", "missing"},
        {R"([{"type":"Note","id":"A","text":"x","next":"Nowhere"}])", "/0/next", "no content file defines"},
        {R"([{"type":"Other","id":"B"},{"type":"Note","id":"A","text":"x","next":"B"}])", "/1/next",
         "not an asset of the expected type"},
        {R"([{"type":"Note","id":"A","text":"x","next":null,"tint":"red"}])", "/0/tint", "#rrggbb"},
        {R"([{"type":"Note","text":"x"}])", "/0/id", "missing"},
        {R"([{"type":"Nope","id":"A"}])", "/0/type", "unknown asset type 'Nope'"},
    };
    for (const auto& c : cases) {
        // The cases reuse the id "A", and ids must be unique within a database, so each case gets
        // its own.
        AssetDatabase fresh;
        Register(fresh);
        try {
            fresh.LoadDocuments({{"notes.json", c.text}});
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.pointer(), c.pointer) << c.text;
            // The expected problem is a fragment, so the wording around it may change.
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("notes.json"), std::string::npos);
        }
    }
}

// Each number exceeds a different limit: 2^64 - 1 and -2^31 - 1 do not fit a 32-bit int, and 1e39
// fits a double but not a float. The vector case expects the pointer of the whole field, not of
// the element. The parser's own error comes before any field is read, so its pointer is empty.
TEST_F(Assets, NumbersTooLargeForTheirFieldAreContentErrors) {
    const struct {
        const char* text;
        const char* pointer;
    } cases[] = {
        {R"([{"type":"Note","id":"A","text":6e66666966}])",
         ""},  // beyond a double: the parser's own range error
        {R"([{"type":"Keys","id":"K","n":18446744073709551615}])", "/0/n"},
        {R"([{"type":"Keys","id":"K","n":-2147483649}])", "/0/n"},
        {R"([{"type":"Keys","id":"K","v":[1e39,0,0]}])", "/0/v"},
    };
    for (const auto& c : cases) {
        AssetDatabase fresh;
        Register(fresh);
        fresh.RegisterType<Other>("Keys", [](Other&, const AssetReader& reader) {
            if (reader.Has("n")) {
                reader.Int("n");
            }
            if (reader.Has("v")) {
                reader.Vector3Value("v");
            }
        });
        try {
            fresh.LoadDocuments({{"numbers.json", c.text}});
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.pointer(), c.pointer) << error.what();
        }
    }
}

// Tries both sides of the int range: 2147483647 is read and 2147483648 refused. Being whole is not
// enough, as 1e3 is refused for its exponent.
TEST(AssetNumbers, WholeNumberFieldsSayWhatIsWrongWithTheNumber) {
    const struct {
        const char* number;
        const char* problem;  // nullptr: read as the number written
    } cases[] = {
        {"1e20", "1e+20 is too large for a whole number here (at most 2147483647)"},
        {"2147483648", "2147483648 is too large for a whole number here (at most 2147483647)"},
        {"18446744073709551615", "18446744073709551615 is too large"},
        {"-2147483649", "-2147483649 is too small for a whole number here (at least -2147483648)"},
        {"-1e20", "-1e+20 is too small"},
        {"2.5", "expected a whole number, found a fraction"},
        {"1e3", "expected a whole number without a decimal point or exponent, found 1000.0"},
        {"\"7\"", "expected a whole number, found a string"},
        {"2147483647", nullptr},
        {"-2147483648", nullptr},
        {"0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // The same number as a field and as an array element.
        for (const char* pointer : {"/0/n", "/0/list/0"}) {
            // The pointer selects both the JSON that is built and the call that reads it, so the
            // two choices must stay in step.
            AssetDatabase database;
            int read = 0;
            database.RegisterType<Other>("Keys", [&](Other&, const AssetReader& reader) {
                read =
                    std::string_view(pointer) == "/0/n" ? reader.Int("n") : reader.Array("list")[0].AsInt();
            });
            const std::string field = std::string_view(pointer) == "/0/n"
                                          ? R"("n":)" + std::string(c.number)
                                          : R"("list":[)" + std::string(c.number) + "]";
            try {
                database.LoadDocuments({{"numbers.json", R"([{"type":"Keys","id":"K",)" + field + "}]"}});
                EXPECT_EQ(c.problem, nullptr) << "accepted as " << read;
                // Compares with the number as written, so accepted cases must be in the plain form
                // that std::to_string produces.
                EXPECT_EQ(std::to_string(read), c.number);
            } catch (const ContentError& error) {
                // Ends the test if a number that should be read was refused; otherwise the null
                // problem would reach find below.
                ASSERT_NE(c.problem, nullptr) << error.what();
                EXPECT_EQ(error.pointer(), pointer);
                EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
            }
        }
    }
}

TEST(AssetFolders, AFolderWhereAFileBelongsIsNamedAsOne) {
    const TestSupport::TemporaryFolder scratch("assets");
    const std::filesystem::path content = scratch.path() / "content";
    std::filesystem::create_directories(content / "notes");
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // load.
    std::ofstream(content / "notes" / "a.json") << R"({"type":"Other","id":"A"})";
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::filesystem::path folder;
        // A problem inside the content folder is named from that folder's own name down, while a
        // problem with the folder itself is named by the full path given.
        std::filesystem::path blamed;
        const char* problem;
    } cases[] = {
        {"a folder named like a content file",
         [&] { std::filesystem::create_directories(content / "notes" / "b.json"); }, content,
         "content/notes/b.json", "a folder where a content file belongs"},
        {"a file where the content folder belongs", [&] { std::ofstream(scratch.path() / "file") << "{}"; },
         scratch.path() / "file", scratch.path() / "file", "the content folder is a file, not a folder"},
        {"no content folder", [] {}, scratch.path() / "nowhere", scratch.path() / "nowhere",
         "the content folder does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scratch folder and what they arrange stays there; the later ones
        // load other paths, so the b.json folder does not affect them.
        c.arrange();
        AssetDatabase database;
        Register(database);
        try {
            database.LoadFolder(c.folder);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file(), c.blamed);
            EXPECT_EQ(error.problem(), c.problem);
        }
    }
}

// The clash is between two different types, and the error points at the second use of the id.
TEST_F(Assets, IdsAreUniqueOverAllTypes) {
    const ContentError error = LoadExpectingError(
        R"([{"type":"Other","id":"Same"},{"type":"Note","id":"Same","text":"x","next":null}])");
    EXPECT_EQ(error.pointer(), "/1/id");
    EXPECT_NE(error.problem().find("already used"), std::string::npos);
}

// JSON Pointer writes "~" as "~0" and "/" as "~1", so "a/b~c" becomes "a~1b~0c". The document is a
// single object, hence no index at the front.
TEST_F(Assets, PointersEscapeSlashAndTilde) {
    database.RegisterType<Other>("Keys",
                                 [](Other&, const AssetReader& reader) { reader.Object("a/b~c").Int("n"); });
    const ContentError error = LoadExpectingError(R"({"type":"Keys","id":"K","a/b~c":{"n":"x"}})");
    EXPECT_EQ(error.pointer(), "/a~1b~0c/n");
}

}  // namespace
