/*
 * Checks how the content loader treats the tutorial hints, first with the shipped JSON as it
 * stands and then with copies that carry one deliberate mistake. The copies exist in memory: the
 * JSON files of the content folder are read as text, the hints' document is parsed, changed and
 * written back, and the whole list goes to GameContent. Its constructor is expected to throw a
 * ContentError, whose file, pointer and problem text the parameterised test compares with a table.
 * Because the remaining documents are the shipped ones, the mistake in the table row is what the
 * loader should trip over.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.hpp"
#include "engine/render/Sprite.hpp"
#include "game/content/GameContent.hpp"
#include "game/model/TutorialSettings.hpp"

namespace {

using Json = nlohmann::json;
using Documents = std::vector<std::pair<std::filesystem::path, std::string>>;

const std::filesystem::path contentFolder = PILLARHOP_SOURCE_CONTENT_DIR;
// Relative to the content folder and written with forward slashes, since it is compared both with
// the relative path of a file and with the path in a ContentError.
const char* const tutorialFile = "level/tutorial.json";

// The shipped content with the hints' file changed; "add" documents come on top.
Documents ShippedWithHints(const std::function<void(Json&)>& change, const Documents& add = {}) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentFolder)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // A directory iterator gives its entries in no specified order, so sorting makes the document
    // order the same on each run.
    std::sort(files.begin(), files.end());
    Documents documents;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        const std::filesystem::path relative = file.lexically_relative(contentFolder);
        // If no file matches this path, the change is never applied and the shipped content loads
        // as it is, which the broken cases then report as accepted.
        if (relative == tutorialFile) {
            Json hints = Json::parse(text.str());
            change(hints);
            // The text is written anew, so spacing and key order may differ from the file. The
            // tests rely on JSON pointers, which do not depend on either.
            documents.emplace_back(relative, hints.dump());
        } else {
            documents.emplace_back(relative, text.str());
        }
    }
    // Added documents follow the sorted ones and replace nothing, even under the same path.
    documents.insert(documents.end(), add.begin(), add.end());
    return documents;
}

// Returns a reference into the document, so an assignment through it edits the copy. On a mutable
// Json, operator[] creates a missing key instead of failing, so a misspelt field name in a case
// adds a field and leaves the real one intact.
Json& FirstHint(Json& hints) {
    return hints["tutorialPartCollection"][0];
}

TEST(TutorialContent, TheShippedHintsLoadInOrderWithWholePictures) {
    const GameContent content(contentFolder);
    const std::vector<TutorialSettings*> all = content.database().All<TutorialSettings>();
    // An assertion, because front() below needs an element.
    ASSERT_EQ(all.size(), 1u);
    const auto& hints = all.front()->tutorialPartCollection;
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.front().pillarReachedFadeInTrigger, 0) << "the first hint shows at the match start";
    for (const TutorialSettings::Hint& hint : hints) {
        SCOPED_TRACE(hint.name);
        // Strictly greater: with equal counts the hint would have to fade out at the landing that
        // fades it in.
        EXPECT_GT(hint.pillarReachedFadeOutTrigger, hint.pillarReachedFadeInTrigger);
        for (const TutorialSettings::Picture& picture : hint.pictures) {
            EXPECT_FALSE(picture.sprite->hasPiece);
        }
    }
}

// One mistake and the error it must cause. The name becomes part of the test's name, so it has to
// be unique and made of letters and digits; the problem is matched as a part of the message, not
// as the whole.
struct BrokenHints {
    const char* name;
    std::function<void(Json&)> change;
    const char* pointer;
    const char* problem;
};

class BrokenTutorialContent : public ::testing::TestWithParam<BrokenHints> {};

TEST_P(BrokenTutorialContent, IsRefusedNamingTheField) {
    const BrokenHints& broken = GetParam();
    try {
        GameContent content(ShippedWithHints(broken.change), contentFolder);
        // FAIL returns from the test and throws nothing, so the catch below sees the loader's
        // errors alone. An exception of another type escapes it and fails the test too.
        FAIL() << "the broken hints were accepted";
    } catch (const Engine::ContentError& error) {
        EXPECT_EQ(error.file().generic_string(), tutorialFile) << error.what();
        EXPECT_EQ(error.pointer(), broken.pointer) << error.what();
        EXPECT_NE(error.problem().find(broken.problem), std::string::npos) << error.what();
    }
}

// The changes touch the first hint, hence the index 0 in each pointer. For PillarNotYetLaidOut, a
// hint that shows at count 0 gets pillar 2, one beyond the next pillar.
const BrokenHints brokenHints[] = {
    {"NegativeFadeInCount", [](Json& d) { FirstHint(d)["pillarReachedFadeInTrigger"] = -1; },
     "/tutorialPartCollection/0/pillarReachedFadeInTrigger", "a landing count cannot be negative"},
    {"NegativeFadeOutCount", [](Json& d) { FirstHint(d)["pillarReachedFadeOutTrigger"] = -2; },
     "/tutorialPartCollection/0/pillarReachedFadeOutTrigger", "a landing count cannot be negative"},
    {"FadeOutAtTheFadeInCount",
     [](Json& d) {
         // The boundary case: a shipped fade-in count of 0 gives a fade-out count of 0, which is
         // not negative but still not later.
         FirstHint(d)["pillarReachedFadeOutTrigger"] = FirstHint(d)["pillarReachedFadeInTrigger"];
     },
     "/tutorialPartCollection/0/pillarReachedFadeOutTrigger", "a hint fades out after it fades in"},
    {"NegativeFadeTime", [](Json& d) { FirstHint(d)["fadeOutTime"] = -0.5; },
     "/tutorialPartCollection/0/fadeOutTime", "expected a number of 0 or more"},
    {"PillarNotYetLaidOut",
     [](Json& d) { FirstHint(d)["pillarIndex"] = FirstHint(d)["pillarReachedFadeInTrigger"].get<int>() + 2; },
     "/tutorialPartCollection/0/pillarIndex", "the pillar the bird stands on when it shows or the next one"},
    {"UnknownPicture", [](Json& d) { FirstHint(d)["pictures"][0]["sprite"] = "tutorial/nowhere"; },
     "/tutorialPartCollection/0/pictures/0/sprite", "which no content file defines"},
    {"PictureFromTheAtlas", [](Json& d) { FirstHint(d)["pictures"][0]["sprite"] = "icon/coin"; },
     "/tutorialPartCollection/0/pictures/0/sprite", "'icon/coin' is a piece of an atlas"},
    {"FlatPicture",
     [](Json& d) {
         // One side stays valid, so the zero height alone must be enough for a refusal.
         FirstHint(d)["pictures"][0]["size"] = Json::array({2.0, 0.0});
     },
     "/tutorialPartCollection/0/pictures/0/size", "a width and a height above 0"},
    {"TextKeyNotInTheTable", [](Json& d) { FirstHint(d)["texts"][0]["textKey"] = "No such hint text"; },
     "/tutorialPartCollection/0/texts/0/textKey", "no English text for the key 'No such hint text'"},
    {"NothingToShow",
     [](Json& d) {
         // Both lists are emptied, as either one alone would still give the hint something to
         // show. The error points at the pictures.
         FirstHint(d)["pictures"] = Json::array();
         FirstHint(d)["texts"] = Json::array();
     },
     "/tutorialPartCollection/0/pictures", "at least one picture or text"},
};

INSTANTIATE_TEST_SUITE_P(Content, BrokenTutorialContent, ::testing::ValuesIn(brokenHints),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(TutorialContent, ASecondSetOfHintsIsRefused) {
    // The collection is empty, but the document still counts as an asset of the type: the shipped
    // one and this one make the 2 in the message.
    const Documents second = {
        {"level/more-hints.json",
         R"({"type": "TutorialSettings", "id": "More Hints", "tutorialPartCollection": []})"}};
    try {
        GameContent content(ShippedWithHints([](Json&) {}, second), contentFolder);
        FAIL() << "two sets of hints were accepted";
    } catch (const Engine::ContentError& error) {
        EXPECT_NE(error.problem().find("expected exactly one asset of type TutorialSettings, found 2"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
