/*
 * Checks that the shipped aspect-ratio placements are complete and that broken ones are refused
 * while the content loads. The JSON files are read into pairs of relative path and text, one of
 * them is edited by a case's lambda, and GameContent is built from the result. The refusal is a
 * ContentError, whose file, JSON pointer and problem are compared with what the case expects.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentError.hpp"
#include "game/content/GameContent.hpp"
#include "game/ui/AspectRatioSettings.hpp"

namespace {

using Json = nlohmann::json;
using Documents = std::vector<std::pair<std::filesystem::path, std::string>>;

const std::filesystem::path contentFolder = PILLARHOP_SOURCE_CONTENT_DIR;
const std::filesystem::path placementsFile = "ui/aspect-ratios.json";

Documents ShippedDocuments() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentFolder)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no set order; sorting gives the same document order on every
    // machine.
    std::sort(files.begin(), files.end());
    Documents documents;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        // Documents are named relative to the content folder, which is the form that
        // placementsFile and the file in a ContentError use.
        documents.emplace_back(file.lexically_relative(contentFolder), text.str());
    }
    return documents;
}

// Changes the placements document and leaves the others as shipped, so a refusal can be put down
// to that one edit. If no document had that path, nothing would change and the cases would fail as
// accepted.
Documents WithPlacements(const std::function<void(Json&)>& change) {
    Documents documents = ShippedDocuments();
    for (auto& [path, text] : documents) {
        if (path == placementsFile) {
            Json document = Json::parse(text);
            change(document);
            text = document.dump();
        }
    }
    return documents;
}

TEST(AspectRatioContent, TheShippedPlacementsCoverEveryShapeOfTheTable) {
    const GameContent content(ShippedDocuments(), contentFolder);
    const auto all = content.database().All<AspectRatioSettings>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front()->ortographicSizeCollection.size(), 5u);
    EXPECT_FALSE(all.front()->objects.empty());
    for (const AspectRatioSettings::Object& object : all.front()->objects) {
        // Five is the size of the camera's table too: an object needs a placement for each shape
        // the camera has a framing for.
        EXPECT_EQ(object.aspectRatioDataCollection.size(), 5u) << object.path;
    }
}

// The pointer must match in full, counting array items from 0. The problem is looked for as a part
// of the message, so an empty one accepts whatever text comes and leaves the file and pointer to
// decide.
struct BrokenPlacement {
    const char* name;
    std::function<void(Json&)> change;
    const char* pointer;
    const char* problem;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const BrokenPlacement& broken, std::ostream* out) {
    *out << broken.name;
}

class BrokenPlacements : public ::testing::TestWithParam<BrokenPlacement> {};

// Refused when the content loads, rather than when the window first takes that shape.
TEST_P(BrokenPlacements, AreRefusedAtLoadNamingTheFileAndTheField) {
    const BrokenPlacement& broken = GetParam();
    try {
        // Built inside the try because the constructor does the loading and checking. An exception
        // of another type is not caught here, and GoogleTest reports it as a failure.
        GameContent content(WithPlacements(broken.change), contentFolder);
        FAIL() << "the broken placements were accepted";
    } catch (const Engine::ContentError& error) {
        EXPECT_EQ(error.file().generic_string(), placementsFile.generic_string()) << error.what();
        EXPECT_EQ(error.pointer(), broken.pointer) << error.what();
        EXPECT_NE(error.problem().find(broken.problem), std::string::npos) << error.what();
    }
}

const BrokenPlacement brokenPlacements[] = {
    {"ObjectWithoutATableShape",
     [](Json& d) { d["objects"][1]["aspectRatioDataCollection"].erase("_185x9"); },
     "/objects/1/aspectRatioDataCollection", "has nothing for _185x9: every shape of the table"},
    {"CameraWithoutATableShape", [](Json& d) { d["camera"]["ortographicSizeCollection"].erase("_4x3"); },
     "/camera/ortographicSizeCollection", "has nothing for _4x3"},
    {"CameraFramingOfZero", [](Json& d) { d["camera"]["ortographicSizeCollection"]["_18x9"] = 0; },
     "/camera/ortographicSizeCollection/_18x9", "above 0"},
    {"UnknownShape", [](Json& d) { d["objects"][0]["aspectRatioDataCollection"]["_21x9"] = Json::object(); },
     "/objects/0/aspectRatioDataCollection/_21x9", "'_21x9' is not a screen shape"},
    {"UnknownPlacementField",
     [](Json& d) {
         // A placement field that does not exist is added to a valid entry, so the pointer must
         // name the extra field and not the entry.
         d["objects"][0]["aspectRatioDataCollection"]["_4x3"]["anchorMin"] = Json::array({0, 1});
     },
     "/objects/0/aspectRatioDataCollection/_4x3/anchorMin", "is not a placement field"},
    {"PlacementOfTheWrongShape",
     [](Json& d) {
         // Two numbers, which is the wrong count for a scale. The wording is left open and the
         // pointer is what counts.
         d["objects"][0]["aspectRatioDataCollection"]["_4x3"]["scale"] = Json::array({1, 1});
     },
     "/objects/0/aspectRatioDataCollection/_4x3/scale", ""},
    {"DocumentThatIsNone", [](Json& d) { d["objects"][0]["document"] = "ui/nowhere"; }, "/objects/0/document",
     "no content file defines"},
    {"DocumentOfTheBootScene", [](Json& d) { d["objects"][0]["document"] = "ui/boot"; },
     "/objects/0/document", "of the boot scene"},
    {"ElementThatIsNone", [](Json& d) { d["objects"][3]["path"] = "PauseButtonView/PlayButton"; },
     "/objects/3/path",
     "'PauseButtonView/PlayButton' is not an element of 'ui/match' (no 'PlayButton' there)"},
    // Right after the first, so the pointer does not hang on how many elements are placed.
    {"ElementNamedTwice",
     [](Json& d) {
         const Json first = d["objects"][0];
         // The copy has the same document and path as element 0, and that pair is what may not
         // occur twice. The shipped second element moves on to index 2.
         d["objects"].insert(d["objects"].begin() + 1, first);
     },
     "/objects/1/path", "has placements already"},
};

// The suffix makes a test readable by its case. GoogleTest needs these names to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Content, BrokenPlacements, ::testing::ValuesIn(brokenPlacements),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
