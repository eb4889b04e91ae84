/*
 * Loads the shipped content and many broken variants of it, and checks that the first passes and
 * the others are refused with the file, the field and the problem named. ShippedDocuments reads
 * the JSON files as pairs of path and text, WithChange lets a lambda edit one of them, and
 * GameContent loads and checks the result in its constructor. Text tables and pictures are written
 * to a temporary folder that an edited document points at. Some tests fill an AssetDatabase
 * directly instead, to try one part without the rest of the game.
 */
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentError.hpp"
#include "game/content/ContentChecker.hpp"
#include "game/content/ContentTypes.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/EnumNames.hpp"
#include "game/model/GameEventTriggerData.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/WorldScriptable.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace {

using Json = nlohmann::json;
using Documents = std::vector<std::pair<std::filesystem::path, std::string>>;

const std::filesystem::path contentFolder = PILLARHOP_SOURCE_CONTENT_DIR;

Documents ShippedDocuments() {
    Documents documents;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentFolder)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Gives a fixed order, since directory iteration has none. The test of invalid JSON breaks the
    // first document and needs to know which one that is.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        documents.emplace_back(file.lexically_relative(contentFolder), text.str());
    }
    return documents;
}

// The asset with that id inside a parsed document (one object or an array of them).
Json& AssetIn(Json& document, const std::string& id) {
    // Returns a reference into the document, so what a case does to the result changes the
    // document itself. The document must outlive that reference.
    if (document.is_array()) {
        for (Json& asset : document) {
            if (asset["id"] == id) {
                return asset;
            }
        }
    } else if (document["id"] == id) {
        return document;
    }
    // A renamed or removed asset ends here. This is not a ContentError, so the tests do not
    // mistake a stale fixture for a refusal of the content.
    throw std::runtime_error("test fixture: no asset " + id);
}

// Edits one document and leaves the rest as shipped, so that the refusal can be put down to that
// change. A wrong file name throws, because an edit that reached nothing would otherwise look like
// content that was accepted.
Documents WithChange(const std::string& file, const std::function<void(Json&)>& change) {
    Documents documents = ShippedDocuments();
    for (auto& [path, text] : documents) {
        if (path == file) {
            Json document = Json::parse(text);
            change(document);
            // Writing the document back keeps the order of arrays, so a pointer such as
            // /20/coinsToPay still means the same asset. The order of keys within an object may
            // change, which no pointer depends on.
            text = document.dump();
            return documents;
        }
    }
    throw std::runtime_error("test fixture: no file " + file);
}

// An asset of the shipped content, parsed.
Json ShippedAsset(const std::string& file, const std::string& id) {
    for (const auto& [path, text] : ShippedDocuments()) {
        if (path == file) {
            Json document = Json::parse(text);
            // Returned by value: the parsed document ends with this function, so the asset is
            // copied out of it. The whole content is read from disk again on each call.
            return AssetIn(document, id);
        }
    }
    throw std::runtime_error("test fixture: no file " + file);
}

// A level's definition, every field but its id, taken from another level.
void CopyLevel(Json& level, const Json& from) {
    // Taken before the overwrite and put back after it. Without it the level would be refused for
    // an id that is already used, before or instead of being found to play like another.
    const Json id = level["id"];
    level = from;
    level["id"] = id;
}

// The units of one level of a world made copies (own ids, same records) of another level's.
void CopyUnitRecords(Json& units, int world, int level, int from) {
    const std::string prefix = "Logic Unit W" + std::to_string(world) + "-";
    for (Json& unit : units) {
        const std::string id = unit["id"];
        // For world 3, level 5 this is "Logic Unit W3-5 ". The space at the end keeps level 1 from
        // matching the units of a level 10 or above.
        const std::string mine = prefix + std::to_string(level) + " ";
        if (id.rfind(mine, 0) == 0) {
            // The rest of the id finds the partner: a unit "Logic Unit W3-5 X" takes its records
            // from "Logic Unit W3-2 X" when copying from level 2. A unit without a partner makes
            // AssetIn throw.
            const Json source = AssetIn(units, prefix + std::to_string(from) + " " + id.substr(mine.size()));
            for (const char* records : {"pillarLevelSaveDataCollection", "obstacleLevelSaveDataCollection",
                                        "collectibleLevelSaveDataCollection"}) {
                // The records are copied and the ids stay different. A check that compared levels
                // by the ids of their units would miss this copy; the case that uses it expects it
                // to be found.
                unit[records] = source[records];
            }
        }
    }
}

TEST(Content, ShippedContentLoadsAndPassesEveryCheck) {
    const GameContent content(contentFolder);
    // A reference into content, as are the worlds and characters reached through it, so content
    // has to stay in scope for the whole test.
    const SensibleDataOnClientSettings& state = content.gameState();
    // Worlds and characters may be added without touching this test, so these two are lower
    // bounds, while the number of challenges is exact.
    EXPECT_GE(state.worldCollection.size(), 13u);
    EXPECT_GE(state.characterCollection.size(), 10u);
    EXPECT_EQ(state.challengeCollection.size(), 7u);
    for (std::size_t w = 0; w < state.worldCollection.size(); ++w) {
        SCOPED_TRACE(w);
        const WorldScriptable& world = *state.worldCollection[w];
        // Ties the two marks of an expert world together: its place in the list, 10 to 12, and
        // what the world says of itself. The cases ExpertWorldOutOfPlace and
        // ExpertWorldNamedPlainly break one of the two each.
        EXPECT_EQ(world.IsExpert(), w >= 10 && w <= 12);
        EXPECT_EQ(world.worldNameCollection.at(Engine::SystemLanguage::French).find(" FR"), std::string::npos)
            << "a French name, not a marked copy of the English one";
    }
    // A set drops repeats, so its size is the number of different kinds in use, however many
    // characters share one.
    std::set<CharacterAcquisitionType> kinds;
    for (const CharacterScriptable* character : state.characterCollection) {
        kinds.insert(character->acquisitionType);
    }
    EXPECT_EQ(kinds.size(), 4u) << "every way of unlocking a character is used";
}

struct BrokenCase {
    const char* name;
    const char* file;
    std::function<void(Json&)> change;
    // A JSON pointer that has to match in full. In a file that holds an array it begins with the
    // asset's index: /20 is the twenty-first asset. In a file that holds a single object, such as
    // match/game-state.json, it begins with a field name. Adding an asset before the one named
    // shifts these numbers.
    const char* pointer;
    // Looked for anywhere in the message, so a case can give just the part that matters. An empty
    // string matches any message.
    const char* problem;
    // The file the error names, when not the changed one.
    const char* blamedFile = nullptr;
};

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, IsRejectedNamingTheFileAndTheField) {
    const BrokenCase& broken = GetParam();
    try {
        // The edit runs here too, inside the try, but a fixture error thrown by it is no
        // ContentError and passes the catch below, so it shows up as a failure of the test.
        GameContent content(WithChange(broken.file, broken.change), contentFolder);
        FAIL() << "the broken content was accepted";
    } catch (const Engine::ContentError& error) {
        // An edit in one file can break a rule about another. A unit with too many coins, for
        // instance, is blamed on the world file whose level uses it, and such cases set
        // blamedFile.
        EXPECT_EQ(error.file().generic_string(), broken.blamedFile ? broken.blamedFile : broken.file)
            << error.what();
        EXPECT_EQ(error.pointer(), broken.pointer) << error.what();
        EXPECT_NE(error.problem().find(broken.problem), std::string::npos) << error.what();
    }
}

// Each entry makes one edit and gives the refusal it must lead to. Numbers in the messages follow
// from the edit. For the landed pillars, #6b4a4a is 16 away from the standing pillars' #5b3a3a in
// red, green and blue, and the square root of 3 * 16 * 16 is 27.71, below the 60 required. The
// moving pillars get #5b3a3a itself and stand 0.00 away. A change to the shipped colours, prices
// or sizes can therefore mean new numbers here.
const BrokenCase brokenCases[] = {
    {"StoryLevelCopiedWithinItsWorld", "worlds/world-03.json",
     [](Json& d) { CopyLevel(AssetIn(d, "Level 3-5"), AssetIn(d, "Level 3-2")); }, "/17",
     "Story world 3, level 5, plays exactly as 'Level 3-2' (world 3, level 2)"},
    {"StoryLevelCopiedFromAnotherWorld", "worlds/world-05.json",
     [](Json& d) { CopyLevel(AssetIn(d, "Level 5-1"), ShippedAsset("worlds/world-00.json", "Level 0-1")); },
     "/13", "Story world 5, level 1, plays exactly as 'Level 0-1' (world 0, level 1)"},
    {"StoryLevelOnCopiesOfAnothersUnits", "level/units/world-03.json",
     [](Json& d) { CopyUnitRecords(d, 3, 5, 2); }, "/17",
     "Story world 3, level 5, plays exactly as 'Level 3-2' (world 3, level 2)", "worlds/world-03.json"},
    {"WorldWithSevenLevels", "worlds/world-00.json",
     [](Json& d) { AssetIn(d, "World 0")["levelCollection"].erase(7); }, "/20/levelCollection",
     "exactly eight levels"},
    {"UnknownReference", "worlds/world-00.json",
     [](Json& d) { AssetIn(d, "World 0")["environmentMaterialScriptable"] = "Environment Nowhere"; },
     "/20/environmentMaterialScriptable", "no content file defines"},
    {"WrongType", "worlds/world-00.json", [](Json& d) { AssetIn(d, "World 0")["coinsToPay"] = "x"; },
     "/20/coinsToPay", "expected a whole number"},
    {"TwelveStoryWorlds", "match/game-state.json", [](Json& d) { d["worldCollection"].erase(12); },
     "/worldCollection",
     "the game needs at least 13 Story worlds (10 to 12 are the expert worlds), found 12"},
    {"ExpertWorldOutOfPlace", "match/game-state.json",
     [](Json& d) { std::swap(d["worldCollection"][9], d["worldCollection"][10]); }, "/worldCollection/9",
     "'World 10' is Story world 9; only worlds 10 to 12 are expert worlds, yet its name marks it as one"},
    {"ExpertWorldNamedPlainly", "worlds/world-11.json",
     [](Json& d) { AssetIn(d, "World 11")["worldNameCollection"]["English"] = "Deep Abyss"; },
     "/worldCollection/11",
     "'World 11' is Story world 11, an expert world, but its English name does not contain \"Expert\"",
     "match/game-state.json"},
    {"NegativeWorldPrice", "worlds/world-00.json", [](Json& d) { AssetIn(d, "World 0")["coinsToPay"] = -1; },
     "/20/coinsToPay", "a price cannot be negative"},
    {"HugeWorldPrice", "worlds/world-00.json", [](Json& d) { AssetIn(d, "World 0")["coinsToPay"] = 1e20; },
     "/20/coinsToPay", "1e+20 is too large for a whole number"},
    {"NegativeWorldRequirement", "worlds/world-00.json",
     [](Json& d) { AssetIn(d, "World 0")["collectiblesToOwn"] = -3; }, "/20/collectiblesToOwn",
     "a requirement cannot be negative"},
    {"NegativeCharacterPrice", "player/characters.json",
     [](Json& d) { AssetIn(d, "Character 0 Pip")["valueToUnlock"] = -150; }, "/4/valueToUnlock",
     "a price or a requirement cannot be negative"},
    {"NegativeChallengeThreshold", "screens/challenges.json", [](Json& d) { d[0]["valueToReach"] = -1; },
     "/0/valueToReach", "a requirement cannot be negative"},
    {"MissingField", "worlds/world-00.json", [](Json& d) { AssetIn(d, "World 0").erase("coinsToPay"); },
     "/20/coinsToPay", "missing"},
    {"EmptyFirstGroup", "worlds/world-00.json",
     [](Json& d) {
         // Empties the group a course begins with. The level keeps its other groups, so the
         // refusal is about the first one and not about a level without units.
         AssetIn(d, "Level 0-0")["logicUnitDifficultyGroupCollection"][0]["logicUnitLevelElementCollection"] =
             Json::array();
     },
     "/12/logicUnitDifficultyGroupCollection/0/logicUnitLevelElementCollection", "first difficulty group"},
    {"StoryLevelThatNeverEnds", "worlds/world-00.json",
     [](Json& d) { AssetIn(d, "Level 0-0")["logicUnitDifficultyGroupCollection"].erase(4); },
     "/12/logicUnitDifficultyGroupCollection/3/logicUnitLevelElementCollection/0", "go on forever"},
    {"ExclusionsLeaveNoCandidate", "worlds/world-00.json",
     [](Json& d) {
         Json& groups = AssetIn(d, "Level 0-0")["logicUnitDifficultyGroupCollection"];
         Json everything = Json::array();
         // Gathers the units of group 2, which becomes group 1 once the old group 1 is erased
         // below. The units must be read before that erase, while the index 2 still points at
         // them.
         for (const Json& element : groups[2]["logicUnitLevelElementCollection"]) {
             everything.push_back(element["logicUnitScriptable"]);
         }
         groups[0]["logicUnitLevelElementCollection"][0]["logicUnitExclusionCollection"] = everything;
         // A leap of exactly 1 leaves group 1 as the one group that can follow group 0. With all
         // its units excluded after this element, nothing could be placed next. A wider range
         // could reach another group and hide the dead end.
         groups[0]["rangeLeap"] = Json::array({1, 1});
         groups.erase(1);
     },
     "/12/logicUnitDifficultyGroupCollection/0/logicUnitLevelElementCollection/0/"
     "logicUnitExclusionCollection",
     "no unit of difficulty group 1"},
    {"EndlessRangeLeap", "worlds/world-00.json",
     [](Json& d) {
         // The value still fits a 32-bit integer, so it reads as a number and is stopped by the
         // limit of 100 on a leap.
         AssetIn(d, "Level 0-0")["logicUnitDifficultyGroupCollection"][1]["rangeLeap"] =
             Json::array({1, 2147483647});
     },
     "/12/logicUnitDifficultyGroupCollection/1/rangeLeap",
     "expected [minimum, maximum] with 0 <= minimum <= maximum <= 100"},
    {"TooManyGoldenCoins", "level/logic-units.json",
     [](Json& d) {
         Json& final = AssetIn(d, "Logic Unit Easy Final 0");
         // Copies an existing coin, so the two added records are well formed and only their number
         // is at fault. The count is judged for a level as a whole, hence the pointer to the
         // groups of the level that uses this unit.
         Json coin = final["collectibleLevelSaveDataCollection"][0];
         final["collectibleLevelSaveDataCollection"].push_back(coin);
         final["collectibleLevelSaveDataCollection"].push_back(coin);
     },
     "/12/logicUnitDifficultyGroupCollection", "golden coins", "worlds/world-00.json"},
    {"UnitWithoutPillar", "level/logic-units.json",
     [](Json& d) { AssetIn(d, "Logic Unit Opener 0")["pillarLevelSaveDataCollection"] = Json::array(); },
     "/0/pillarLevelSaveDataCollection", "at least one pillar"},
    {"TemplateWithoutPool", "level/environment-loader.json", [](Json& d) { d["poolerCollection"].erase(7); },
     "/0/collectibleLevelSaveDataCollection/0/templateReference", "no pool", "level/logic-units.json"},
    {"PillarPoolSmallerThanACourse", "level/environment-loader.json",
     [](Json& d) { d["poolerCollection"][1]["capacity"] = 5; }, "/poolerCollection/1/capacity",
     "holds 5 objects"},
    // Room for every pillar of one unit, not for the several units a stretch of course holds.
    {"PillarPoolSmallerThanAStretchOfUnits", "level/environment-loader.json",
     [](Json& d) { d["poolerCollection"][1]["capacity"] = 10; }, "/poolerCollection/1/capacity",
     "holds 10 objects, but a course of 'Level 0-0' can have"},
    {"CoinPoolSmallerThanACourse", "level/environment-loader.json",
     [](Json& d) { d["poolerCollection"][7]["capacity"] = 1; }, "/poolerCollection/7/capacity",
     "'Template Coin' holds 1 objects"},
    {"BackdropPoolSmallerThanItsRow", "level/parallax-loader.json",
     [](Json& d) { d["poolerCollection"]["Furthest"]["capacity"] = 2; },
     "/poolerCollection/Furthest/capacity", "holds 2 tiles"},
    {"PlacedBirdInsideAPillar", "level/logic-units.json",
     [](Json& d) {
         // Raises the pillar into the bird: the bird would start 1.74 below the pillar's top and
         // reaches another 1.30 down, so it would be 3.04 deep inside.
         AssetIn(d, "Logic Unit Hard Final 1")["pillarLevelSaveDataCollection"][1]["yPosition"] = 0.0;
     },
     "/35/pillarLevelSaveDataCollection/1",
     "a bird placed on pillar record 1 of 'Logic Unit Hard Final 1' would start -1.74 above the pillar's "
     "top, but "
     "it reaches 1.30 below its centre: it would start inside the pillar"},
    {"PlacedBirdsRingInsideAPillar", "level/logic-units.json",
     [](Json& d) {
         Json& record = AssetIn(d, "Logic Unit Easy 0")["pillarLevelSaveDataCollection"][0];
         // A closer miss than the case above. The bird's centre is 1.00 above the top, but the
         // bird reaches 1.30 below its centre, so it is 0.30 too low. A check of the centre alone
         // would let this pass.
         record["yPosition"] = -2.5;
         record["xzDimension"] = 6.0;
     },
     "/3/pillarLevelSaveDataCollection/0",
     "would start 1.00 above the pillar's top, but it reaches 1.30 below its centre: it would start inside"},
    {"BirdTooBigForItsPlacement", "player/player-scene.json",
     [](Json& d) { d["softBody"]["pointRadius"] = 1.3; }, "/23/pillarLevelSaveDataCollection/2",
     "of 'Logic Unit Hard 2' would start 2.07 above", "level/logic-units.json"},
    {"WorldWithAnotherWorldsBackdrop", "worlds/world-10.json",
     [](Json& d) { AssetIn(d, "World 10")["environmentParallaxScriptable"] = "Parallax World 1"; },
     "/20/environmentParallaxScriptable",
     "the backdrop of 'World 10' shares 6 of its pictures with the backdrop of 'World 1' (which has 6, this "
     "one 6); a world may share at most a third of another's backdrop pictures"},
    {"EndlessWithAStoryWorldsBackdrop", "worlds/world-endless.json",
     [](Json& d) { AssetIn(d, "World Endless")["environmentParallaxScriptable"] = "Parallax World 7"; },
     "/20/environmentParallaxScriptable",
     "the backdrop of 'World Endless' shares 6 of its pictures with the "
     "backdrop of 'World 7'"},
    {"MovingPillarsLikeTheStandingOnes", "worlds/world-09.json",
     [](Json& d) { AssetIn(d, "Material 9 Pillar Moving")["color"] = "#5b3a3a"; },
     "/8/pillarMovingOnMatchStartedMaterial",
     "the moving pillars' colour of 'Material 9 Pillar Moving' stands only 0.00 from the standing pillars' "
     "colour of 'Material 9 Pillar'; a moving pillar needs at least 60.00"},
    {"LandedPillarsNearTheStandingOnes", "worlds/world-09.json",
     [](Json& d) { AssetIn(d, "Material 9 Pillar Landing")["color"] = "#6b4a4a"; },
     "/8/pillarMovingOnPillarReachedMaterial", "'Material 9 Pillar Landing' stands only 27.71 from"},
    {"CharacterWithTwoTapLevels", "player/characters.json",
     [](Json& d) { AssetIn(d, "Character 0 Pip")["particleOnLandingDataCollection"].erase(2); },
     "/4/particleOnLandingDataCollection", "three tap-effect levels"},
    {"MissingBackdropPicture", "sprites/parallax.json",
     [](Json& d) { d[0]["file"] = "sprites/parallax/none.png"; }, "/0/file", "does not exist"},
    {"BackdropPictureIsAFolder", "sprites/parallax.json", [](Json& d) { d[0]["file"] = "sprites/parallax"; },
     "/0/file", "the picture 'sprites/parallax' is a folder, not a file"},
    {"TextTableIsAFolder", "texts/language-settings.json", [](Json& d) { d["languageCSV"] = "texts"; },
     "/languageCSV", "the text table 'texts' is a folder, not a file"},
    {"MissingTextTable", "texts/language-settings.json",
     [](Json& d) { d["languageCSV"] = "texts/languages.csv"; }, "/languageCSV",
     "the text table 'texts/languages.csv' does not exist"},
    {"MissingFont", "fonts/fonts.json", [](Json& d) { d["file"] = "fonts/Comfortaa-Regular.ttf"; }, "/file",
     "the font 'fonts/Comfortaa-Regular.ttf' does not exist"},
    {"FontThatIsNotAFont", "fonts/fonts.json", [](Json& d) { d["file"] = "fonts/Comfortaa-OFL.txt"; },
     "/file", "the font 'fonts/Comfortaa-OFL.txt' cannot be used: it is not a TrueType font"},
    {"FontThatIsAFolder", "fonts/fonts.json", [](Json& d) { d["file"] = "fonts"; }, "/file",
     "the font 'fonts' is a folder, not a file"},
    {"DuplicateId", "screens/challenges.json", [](Json& d) { d[1]["id"] = d[0]["id"]; }, "/1/id",
     "already used"},
    {"UnknownType", "screens/challenges.json", [](Json& d) { d[0]["type"] = "ChallengeScriptabl"; },
     "/0/type", "unknown asset type"},
    {"UnknownEnumerationName", "screens/challenges.json",
     [](Json& d) { d[0]["challengeType"] = "WinEverything"; }, "/0/challengeType", "not one of"},
    {"TwoCoinBonuses", "screens/level-end.json",
     [](Json& d) { d[0]["coinsToGiveForCollectibleCollection"].erase(2); },
     "/0/coinsToGiveForCollectibleCollection", "one bonus per golden coin of a level: expected 3"},
    {"NegativeCoinBonus", "screens/level-end.json",
     [](Json& d) { d[0]["coinsToGiveForCollectibleCollection"][1] = -5; },
     "/0/coinsToGiveForCollectibleCollection/1", "cannot be negative"},
    {"NegativeScoreMultiplier", "screens/level-end.json", [](Json& d) { d[1]["scoreCoinMultiplier"] = -0.5; },
     "/1/scoreCoinMultiplier", ""},
    {"PolicyAddressOfAnotherScheme", "screens/match-screens.json",
     [](Json& d) { d["policyLinkUrl"] = "ftp://example.org/policy"; }, "/policyLinkUrl",
     "only http and https addresses, or pages shipped with the game, are opened"},
    {"PolicyPageNotShipped", "screens/match-screens.json",
     [](Json& d) { d["policyLinkUrl"] = "screens/pages/missing.html"; }, "/policyLinkUrl",
     "no page is shipped there"},
    {"PolicyPageOutsideTheContent", "screens/match-screens.json",
     [](Json& d) { d["policyLinkUrl"] = "../CMakeLists.txt"; }, "/policyLinkUrl",
     "outside the content folder"},
    {"UiUnknownBusName", "ui/menu.json", [](Json& d) { d["navigation"][0]["showOn"][0] = "Menu Opened"; },
     "/navigation/0/showOn/0", "'Menu Opened' is not the name of a game event"},
    {"UiNavigationOfNoView", "ui/menu.json", [](Json& d) { d["navigation"][0]["view"] = "PlayButton"; },
     "/navigation/0/view", "no view or popup 'PlayButton'"},
    {"UiUnknownSprite", "ui/menu.json",
     [](Json& d) { d["elements"][0]["children"][1]["sprite"] = "button/nowhere"; },
     "/elements/0/children/1/sprite", "no content file defines"},
    {"UiSpriteThatIsNoAtlasPiece", "ui/menu.json",
     [](Json& d) { d["elements"][0]["children"][1]["sprite"] = "Sprite Parallax city 0 far"; },
     "/elements/0/children/1/sprite", "not a piece of an atlas"},
    {"UiElementOutsideTheCanvas", "ui/menu.json",
     [](Json& d) {
         // Moves the button itself, so the pointer stops at the button. The case after it moves a
         // child instead.
         d["elements"][0]["children"][1]["position"] = Json::array({0, 1500});
     },
     "/elements/0/children/1", "'PlayButton' lies outside the 1080 x 1920 canvas"},
    {"UiChildOutsideTheCanvas", "ui/menu.json",
     [](Json& d) {
         // The button stays where it was and its icon is moved, so the refusal must name the
         // child. This shows that the check goes down into children and does not stop at the outer
         // elements.
         d["elements"][0]["children"][1]["children"][0]["position"] = Json::array({-400, 0});
     },
     "/elements/0/children/1/children/0", "'PlayIcon' lies outside"},
    {"UiSiblingsOfOneName", "ui/menu.json",
     [](Json& d) { d["elements"][0]["children"][2]["name"] = "PlayButton"; }, "/elements/0/children/2/name",
     "'PlayButton' is already the name of a sibling"},
    {"UiUnknownTextKey", "ui/menu.json",
     [](Json& d) { d["elements"][0]["children"][2]["children"][0]["textKey"] = "Nothing text"; },
     "/elements/0/children/2/children/0/textKey", "no English text for the key 'Nothing text'"},
    {"UiUnknownButtonSetting", "ui/menu.json",
     [](Json& d) { d["elements"][0]["children"][1]["behaviour"]["playLastLevl"] = true; },
     "/elements/0/children/1/behaviour/playLastLevl", "has no setting 'playLastLevl'"},
    {"UiUnknownComponent", "ui/menu.json",
     [](Json& d) { d["elements"][0]["children"][1]["behaviour"]["type"] = "PlayButtonManager"; },
     "/elements/0/children/1/behaviour/type", "'PlayButtonManager' is not one of"},

    {"UiSliderWithoutItsHandle", "ui/options.json",
     [](Json& d) { d["elements"][0]["children"][0]["children"][2]["handle"] = "Knob"; },
     "/elements/0/children/0/children/2/handle", "the slider has no child 'Knob'"},
    {"UiSliderWithAnEmptyRange", "ui/options.json",
     [](Json& d) { d["elements"][0]["children"][0]["children"][2]["range"]["max"] = 0; },
     "/elements/0/children/0/children/2/range", "not above the lowest"},
    {"UiVolumeSliderOfNoKnownLevel", "ui/options.json",
     [](Json& d) { d["elements"][0]["children"][0]["children"][2]["behaviour"]["volume"] = "voice"; },
     "/elements/0/children/0/children/2/behaviour/volume", "'voice' is not one of music, sound"},
    {"UiVolumeSliderOnAToggle", "ui/options.json",
     [](Json& d) {
         // The JSON library reads a list of pairs that begin with a string as an object, so this
         // replaces the toggle's whole behaviour with one that has a type and nothing else. The
         // type is refused for the kind of element, before the missing settings are.
         d["elements"][0]["children"][0]["children"][1]["behaviour"] = {{"type", "VolumeSlider"}};
     },
     "/elements/0/children/0/children/1/behaviour/type", "a VolumeSlider goes on a slider"},
    {"ChallengePopupManagerOnAView", "ui/challenge.json",
     [](Json& d) { d[0]["elements"][0]["view"]["kind"] = "view"; }, "/0/elements/0/behaviour/type",
     "a ChallengePopupManager goes on a popup"},
    {"ChallengePopupIconOfNoElement", "ui/challenge.json",
     [](Json& d) { d[0]["elements"][0]["behaviour"]["icon"] = "Badge"; }, "/0/elements/0/behaviour/icon",
     "the element has no image 'Badge' below it"},
    {"ChallengePopupIconThatIsALabel", "ui/challenge.json",
     [](Json& d) { d[0]["elements"][0]["behaviour"]["icon"] = "ChallengeTitle"; },
     "/0/elements/0/behaviour/icon", "the element has no image 'ChallengeTitle' below it"},
    {"ChallengePopupWithoutDefaultSprite", "ui/challenge.json",
     [](Json& d) { d[0]["elements"][0]["behaviour"].erase("defaultSprite"); },
     "/0/elements/0/behaviour/defaultSprite", ""},
    {"ChallengePopupDefaultSpriteThatIsNoAtlasPiece", "ui/challenge.json",
     [](Json& d) { d[0]["elements"][0]["behaviour"]["defaultSprite"] = "Sprite Parallax city 0 far"; },
     "/0/elements/0/behaviour/defaultSprite", "not a piece of an atlas"},
    {"ChallengeLockedPanelOfUnknownKind", "ui/challenge.json",
     [](Json& d) { d[1]["elements"][0]["behaviour"]["panelType"] = "ByLuck"; },
     "/1/elements/0/behaviour/panelType", "'ByLuck' is not one of Free, ByCoin, ByChallenge, ByAdVideoSeen"},
    {"ChallengeLockedDescriptionOfNoLabel", "ui/challenge.json",
     [](Json& d) { d[1]["elements"][0]["behaviour"]["description"] = "ChallengeLockedIcon"; },
     "/1/elements/0/behaviour/description", "the element has no label 'ChallengeLockedIcon' below it"},
    {"ChallengeWithoutAFrenchDescription", "screens/challenges.json",
     [](Json& d) { d[2]["uiDescriptionCollection"].erase("French"); }, "/2/uiDescriptionCollection",
     "the challenge has no French description"},
    {"AudioChannelOfNoKnownType", "audio/channels.json",
     [](Json& d) {
         Json& channels = AssetIn(d, "Audio Manager")["audioChannelDataCollection"];
         // The data is a copy of a channel that is accepted, which leaves the unknown name as the
         // one thing wrong.
         channels["StaticBoss"] = channels["StaticEnemy"];
     },
     "/0/audioChannelDataCollection/StaticBoss", "'StaticBoss' is not one of StaticPlayer"},
    {"AudioChannelWithTooManySubChannels", "audio/channels.json",
     [](Json& d) {
         // One above the limit of 25.
         AssetIn(d, "Audio Manager")["audioChannelDataCollection"]["StaticPlayer"]["maxSubChannels"] = 26;
     },
     "/0/audioChannelDataCollection/StaticPlayer/maxSubChannels", "at most 25 sub-channels"},
    {"AudioChannelWithoutAMixerGroup", "audio/channels.json",
     [](Json& d) {
         AssetIn(d, "Audio Manager")["audioChannelDataCollection"]["StaticEnemy"]["audioMixerGroup"] = "";
     },
     "/0/audioChannelDataCollection/StaticEnemy/audioMixerGroup", "names the mixer group"},
    {"AudioChannelNegativeFade", "audio/channels.json",
     [](Json& d) {
         AssetIn(d, "Audio Manager")["audioChannelDataCollection"]["StaticPlayer"]["fadeInDefaultTime"] = -1;
     },
     "/0/audioChannelDataCollection/StaticPlayer/fadeInDefaultTime", "0 or more"},
    {"AudioChannelSceneVolumeAboveTheFader", "audio/channels.json",
     [](Json& d) {
         // The fader goes from -80 to 20 dB, so 30 is beyond its upper end. The pointer goes down
         // to the single scene, since a channel can have a starting volume for several.
         AssetIn(d, "Audio Manager")["audioChannelDataCollection"]["StaticPlayer"]
                                    ["startingSceneVolumeCollection"]["Gameplay"] = 30;
     },
     "/0/audioChannelDataCollection/StaticPlayer/startingSceneVolumeCollection/Gameplay", "-80 to 20 dB"},
    {"MusicHandlesWithAGap", "audio/channels.json",
     [](Json& d) {
         Json& handles = AssetIn(d, "Audio Manager")["musicChannel"]["musicHandleDataCollection"];
         // Copied before the erase, as the data would be gone after it. What is left is handle 0
         // and handle 2, with 1 missing in between.
         handles["SubChannel_2"] = handles["SubChannel_1"];
         handles.erase("SubChannel_1");
     },
     "/0/musicChannel/musicHandleDataCollection", "without gaps"},
    {"MusicSourceSharedByTwoHandles", "audio/channels.json",
     [](Json& d) {
         // Source 1 already belongs to handle 0, and two handles on one source would cut into each
         // other's music. The pointer names the later handle, the one that takes the source a
         // second time.
         AssetIn(d, "Audio Manager")["musicChannel"]["musicHandleDataCollection"]["SubChannel_1"]
                                    ["firstChannelIndex"] = "SubChannel_1";
     },
     "/0/musicChannel/musicHandleDataCollection/SubChannel_1/firstChannelIndex",
     "already belongs to a handle"},
    {"MusicSourceBeyondTheChannel", "audio/channels.json",
     [](Json& d) {
         // Two handles use two sources each, so the channel has sources 0 to 3 and 4 is the first
         // one beyond it.
         AssetIn(d, "Audio Manager")["musicChannel"]["musicHandleDataCollection"]["SubChannel_1"]
                                    ["secondChannelIndex"] = "SubChannel_4";
     },
     "/0/musicChannel/musicHandleDataCollection/SubChannel_1/secondChannelIndex",
     "SubChannel_0 to SubChannel_3"},
    {"MusicFadeTargetAboveOne", "audio/channels.json",
     [](Json& d) { AssetIn(d, "Audio Manager")["musicChannel"]["fadeInDefaultVolumeTarget"] = 1.5; },
     "/0/musicChannel/fadeInDefaultVolumeTarget", "from 0 to 1"},
    {"UiShownViewMissing", "ui/menu.json",
     [](Json& d) { d["elements"][0]["children"][6]["behaviour"]["view"] = "NoSuchPopup"; },
     "/elements/0/children/6/behaviour/view", "no document of this scene has a view or popup 'NoSuchPopup'"},
    {"UiTriggerOfUnknownEvent", "ui/menu.json",
     [](Json& d) {
         // The first trigger is valid, so the pointer has to carry index 1. The second one differs
         // from it by a space: content names the member, MatchStarted, and not the spelling with a
         // space.
         d["elements"][0]["children"][1]["triggers"] =
             Json::array({Json{{"event", "MatchStarted"}}, Json{{"event", "Match Started"}, {"delay", 1}}});
     },
     "/elements/0/children/1/triggers/1/event", "'Match Started' is not a member of the game events"},
    {"UiTriggerWithANegativeDelay", "ui/menu.json",
     [](Json& d) {
         // The event is valid and the delay is not, so the pointer must end in the delay.
         d["elements"][0]["children"][1]["triggers"] =
             Json::array({Json{{"event", "MatchStarted"}, {"delay", -1}}});
     },
     "/elements/0/children/1/triggers/0/delay", "expected a number of 0 or more"},
    {"UiTriggerOnAnImage", "ui/menu.json",
     [](Json& d) {
         // The trigger itself is the valid one used above; what is wrong is the element it is put
         // on, so the pointer stops at the list of triggers.
         d["elements"][0]["triggers"] = Json::array({Json{{"event", "MatchStarted"}}});
     },
     "/elements/0/triggers", "only a button raises game events"},
    {"ScreenPictureNotAnAtlasPiece", "screens/match-screens.json",
     [](Json& d) { d["collectibleTakenSprite"] = "Sprite Parallax city 0 far"; }, "/collectibleTakenSprite",
     "'Sprite Parallax city 0 far' is not a piece of an atlas"},
};

// The case's name becomes the end of the test's name, so it must be unique in the table and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Content, BrokenContent, ::testing::ValuesIn(brokenCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// How much of another world's backdrop a world may share: a third of its pictures, counted by
// file, whatever the sprites that show them are called.
TEST(Content, AWorldSharesAtMostAThirdOfAnotherWorldsBackdropPictures) {
    // World 10's backdrop and World 1's have six pictures each: its first unit's layers take
    // World 1's pictures one by one.
    const auto sharing = [](std::vector<const char*> layers, const char* sprite) {
        // Layers and sprite are captured by value, because the returned lambda runs in the loop
        // below, long after the parameters of this one are gone.
        return [layers, sprite](Json& d) {
            for (const char* layer : layers) {
                AssetIn(d, "Parallax Unit 10 0")["spriteCollection"][layer] = sprite;
            }
        };
    };
    const struct {
        const char* name;
        std::function<void(Json&)> change;
        // Adds one more sprite asset, under another id, for a picture that World 1's backdrop
        // already shows.
        bool sameFileOtherSprite;
        const char* problem;  // nullptr: accepted
    } cases[] = {
        {"one picture", sharing({"Furthest"}, "Sprite Parallax mountain 0 far"), false, nullptr},
        {"two pictures, a third", sharing({"Furthest", "Mid"}, "Sprite Parallax mountain 0 far"), false,
         nullptr},
        {"one picture on two layers",
         sharing({"Furthest", "Mid", "Closest"}, "Sprite Parallax mountain 1 mid"), false, nullptr},
        {"three pictures",
         [](Json& d) {
             // Three different pictures of World 1. A third of six is two, so this is the first
             // count that is refused.
             Json& layers = AssetIn(d, "Parallax Unit 10 0")["spriteCollection"];
             layers["Furthest"] = "Sprite Parallax mountain 0 far";
             layers["Mid"] = "Sprite Parallax mountain 0 mid";
             layers["Closest"] = "Sprite Parallax mountain 1 near";
         },
         false, "shares 3 of its pictures with the backdrop of 'World 1' (which has 6, this one 6)"},
        {"three pictures, one through a sprite of another name",
         [](Json& d) {
             Json& layers = AssetIn(d, "Parallax Unit 10 0")["spriteCollection"];
             layers["Furthest"] = "Sprite Parallax mountain 0 far";
             layers["Mid"] = "Sprite Parallax mountain 0 mid";
             // This sprite is not in the shipped content. The loop below adds it for this case,
             // and without that the reference itself would be refused. It shows the picture
             // mountain-1-near.png, so the count comes to three again, although one of the ids is
             // new.
             layers["Closest"] = "Sprite Copy Of A Mountain";
         },
         true, "shares 3 of its pictures with the backdrop of 'World 1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // WithChange edits one file. The sprite file is edited in the loop that follows, on the
        // same set of documents.
        Documents documents = WithChange("worlds/world-10.json", c.change);
        for (auto& [path, text] : documents) {
            if (path == "sprites/parallax.json" && c.sameFileOtherSprite) {
                Json sprites = Json::parse(text);
                sprites.push_back({{"type", "Sprite"},
                                   {"id", "Sprite Copy Of A Mountain"},
                                   {"file", "sprites/parallax/mountain-1-near.png"}});
                text = sprites.dump();
            }
        }
        try {
            GameContent content(documents, contentFolder);
            // Reached when the content was accepted, which is right just for the cases without a
            // problem text.
            EXPECT_EQ(c.problem, nullptr) << "accepted";
        } catch (const Engine::ContentError& error) {
            // Leaves the test when a case that should pass was refused, as the search below needs
            // a problem text that is not null.
            ASSERT_NE(c.problem, nullptr) << error.what();
            EXPECT_EQ(error.file().generic_string(), "worlds/world-10.json");
            EXPECT_EQ(error.pointer(), "/20/environmentParallaxScriptable");
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
        }
    }
}

std::string ShippedTextTable() {
    // Opened as binary so that the line ends arrive as they are in the file.
    std::ifstream in(contentFolder / "texts" / "language.csv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped table with the line of one key replaced (an empty replacement drops the line).
std::string TextTableWithLine(const std::string& key, const std::string& replacement) {
    std::string table = ShippedTextTable();
    // The line feed in front ties the key to the start of a line and the comma ends it, so "Level
    // text" is not found inside a longer key or in a translation. The header has no line feed
    // before it and cannot match.
    const std::size_t line = table.find("\n" + key + ",");
    if (line == std::string::npos) {
        throw std::runtime_error("test fixture: no text key " + key);
    }
    const std::size_t end = table.find('\n', line + 1);
    // Removes the line together with its own line feed: with line at 5 and end at 12, the
    // characters 6 to 12 go, which are 12 - 5 = 7. A replacement brings a new line feed along. If
    // the key stands on a last line without one, end is npos and the count is cut to the end of
    // the table.
    table.replace(line + 1, end - line, replacement.empty() ? "" : replacement + "\n");
    return table;
}

TEST(Content, ABrokenTextTableIsRefusedNamingTheFileAndTheKey) {
    // The texts give a table in its states from nothing at all to one key too many. A line with
    // one field more than the header is reported as having no English text, as if the key were not
    // there. The repeated key is appended to the shipped table, so that table has to end in a line
    // feed for the new line to stand alone.
    const struct {
        const char* name;
        std::string csv;
        std::string problem;  // after the table's name
    } cases[] = {
        {"empty", "", " is empty"},
        {"only a header", "Key,English,French\n", " has no text after its header line"},
        {"only a header, no line feed", "Key,English,French", " has no text after its header line"},
        {"a needed key missing", TextTableWithLine("Loading text", ""),
         " has no English text for the key 'Loading text', which the game shows"},
        {"a needed key without French", TextTableWithLine("Perfect text", "Perfect text,Perfect!"),
         " has no French text for the key 'Perfect text', which the game shows"},
        {"a needed key with a comma too many", TextTableWithLine("Level text", "Level text,Level,Niveau,x"),
         " has no English text for the key 'Level text', which the game shows"},
        {"a key twice", ShippedTextTable() + "Level text,Level,Niveau\n",
         " is broken: An item with the same key has already been added. Key: Level text"},
    };
    const TestSupport::TemporaryFolder folder("texts");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path csv = folder.path() / "language.csv";
        // The temporary stream is closed at the end of this statement, so the table is complete on
        // disk before GameContent reads it. Opening it again in the next case drops the old text.
        std::ofstream(csv, std::ios::binary) << c.csv;
        try {
            GameContent content(
                WithChange("texts/language-settings.json", [&](Json& d) { d["languageCSV"] = csv.string(); }),
                contentFolder);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.file().generic_string(), "texts/language-settings.json");
            EXPECT_EQ(error.pointer(), "/languageCSV");
            // Compared in full, unlike the cases above: the message must hold the table's path and
            // the problem and nothing else. generic_string gives the path with forward slashes.
            EXPECT_EQ(error.problem(), "the text table '" + csv.generic_string() + "'" + c.problem);
        }
    }
}

TEST(Content, APictureThatIsNotAReadablePngIsRefusedAtLoad) {
    // The eight bytes that a PNG file begins with. Cases cut before the end of it are no PNG at
    // all; cases that have it whole get as far as the header and fail there.
    const std::string signature = "\x89PNG\r\n\x1a\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"empty", "", "it is not a PNG file"},
        {"text", "not a picture at all", "it is not a PNG file"},
        {"half a signature", signature.substr(0, 4), "it is not a PNG file"},
        {"a signature and nothing else", signature, "its PNG header does not read"},
        {"a header chunk cut short", signature + std::string("\0\0\0\x0dIHDR\0\0", 10),
         "its PNG header does not read"},
    };
    // One picture file serves all cases and is overwritten by each.
    const TestSupport::TemporaryFolder folder("pictures");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path picture = folder.path() / "layer.png";
        std::ofstream(picture, std::ios::binary) << c.bytes;
        try {
            GameContent content(
                WithChange("sprites/parallax.json", [&](Json& d) { d[0]["file"] = picture.string(); }),
                contentFolder);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.file().generic_string(), "sprites/parallax.json");
            EXPECT_EQ(error.pointer(), "/0/file");
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the text. What follows it is left open.
            EXPECT_EQ(error.problem().rfind(
                          "the picture '" + picture.generic_string() + "' cannot be drawn: " + c.problem, 0),
                      0u)
                << error.what();
        }
    }
}

TEST(Content, TheChecksOfLoneAssetsRunOnWhateverWasLoaded) {
    // A level with its units and templates, and nothing of the rest of the game.
    const auto level = [](const Json& excludedAfterOpener) {
        // One entry of a difficulty group: a unit, and the units that may not come right after it.
        const auto element = [](const char* unit, Json excluded) {
            return Json{{"logicUnitScriptable", unit}, {"logicUnitExclusionCollection", std::move(excluded)}};
        };
        // The opener is the single unit of group 0, and the leap of 1 means that a unit of group 1
        // follows. Group 1 holds Easy 0 and Easy 1, so excluding one leaves a candidate and
        // excluding both leaves none.
        Json group0{
            {"rangeLeap", {1, 1}},
            {"logicUnitLevelElementCollection", {element("Logic Unit Opener 0", excludedAfterOpener)}}};
        Json group1{
            {"rangeLeap", {1, 1}},
            {"logicUnitLevelElementCollection",
             {element("Logic Unit Easy 0", Json::array()), element("Logic Unit Easy 1", Json::array())}}};
        // The document is a single object and not an array, so the pointers expected below begin
        // with a field name and have no index in front.
        return Json{{"type", "LevelScriptable"}, {"id", "Level Alone"},
                    {"customPhysics", false},    {"gravity", 0},
                    {"frontForceModule", 0},     {"maxFrontVelocityValue", 0},
                    {"upForceModule", 0},        {"maxUpVelocityValue", 0},
                    {"maxDownVelocityValue", 0}, {"logicUnitDifficultyGroupCollection", {group0, group1}}}
            .dump();
    };
    const struct {
        const char* name;
        Json excludedAfterOpener;
        const char* problem;  // nullptr: passes
    } cases[] = {
        {"every candidate left", Json::array(), nullptr},
        {"one candidate left", {"Logic Unit Easy 0"}, nullptr},
        {"no candidate left", {"Logic Unit Easy 0", "Logic Unit Easy 1"}, "no unit of difficulty group 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Documents documents;
        for (const auto& document : ShippedDocuments()) {
            // The files kept are those with the units and what the units refer to. The level
            // brings its own document, and worlds, characters and screens are absent.
            if (document.first == "templates/templates.json" || document.first == "level/effects.json" ||
                document.first == "level/logic-units.json") {
                documents.push_back(document);
            }
        }
        documents.emplace_back("level.json", level(c.excludedAfterOpener));
        Engine::AssetDatabase database;
        // The types have to be known before documents are loaded, since each document is read by
        // the reader of its type.
        ContentTypes::Register(database);
        database.SetRoot(contentFolder);
        // Kept outside the try: a failure to load would be an error of the fixture and must not
        // pass for the verdict of CheckAssets.
        database.LoadDocuments(documents);
        try {
            ContentChecker::CheckAssets(database);
            EXPECT_EQ(c.problem, nullptr) << "accepted";
        } catch (const Engine::ContentError& error) {
            ASSERT_NE(c.problem, nullptr) << error.what();
            EXPECT_EQ(error.file(), "level.json");
            // The field at fault is the list of exclusions after the opener, not the group that
            // has run out of candidates.
            EXPECT_EQ(error.pointer(),
                      "/logicUnitDifficultyGroupCollection/0/logicUnitLevelElementCollection/0/"
                      "logicUnitExclusionCollection");
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
        }
    }
}

// A button's authored triggers, read the way content reads any event it names. No shipped file
// names an event yet, so the document is laid out here.
class ButtonTriggers : public Engine::Asset {
public:
    std::vector<GameEventTriggerData> gameEventTriggerDataCollection;
};

// Takes the text of a JSON array, sets it into a document with one asset and reads it with a
// database that knows this one type. A bad entry comes out as a ContentError.
std::vector<GameEventTriggerData> ReadTriggers(const std::string& triggers) {
    Engine::AssetDatabase database;
    database.RegisterType<ButtonTriggers>(
        "ButtonTriggers", [](ButtonTriggers& asset, const Engine::AssetReader& reader) {
            for (const Engine::AssetReader& entry : reader.Array("gameEventTriggerDataCollection")) {
                GameEventTriggerData trigger;
                // Looks the text up among the member names; the pointer of a refusal ends in the
                // name of the field asked for here.
                trigger.gameEvent = entry.Enum("gameEvent", EnumNames::GameEvents);
                trigger.inDelay = entry.Bool("inDelay");
                trigger.delay = entry.NonNegativeFloat("delay");
                asset.gameEventTriggerDataCollection.push_back(trigger);
            }
        });
    database.LoadDocuments({{"screens/buttons.json", R"([{"type":"ButtonTriggers","id":"Play Button",)"
                                                     R"("gameEventTriggerDataCollection":)" +
                                                         triggers + "}]"}});
    // Returned by value, as the asset belongs to the database and that ends with this function.
    return database.Get<ButtonTriggers>("Play Button").gameEventTriggerDataCollection;
}

std::string Trigger(std::string_view gameEvent) {
    // The name goes into the JSON text as it is, without escaping, so it must not hold quotes or
    // backslashes.
    return R"({"gameEvent":")" + std::string(gameEvent) + R"(","inDelay":false,"delay":0})";
}

TEST(Content, EveryGameEventMemberNameReadsAsItsMember) {
    std::string triggers;
    for (const GameEventEntry& entry : GameEventTable) {
        // The first entry opens the array and the others are set off by a comma; the closing
        // bracket is added in the call below. Two entries give "[a,b" and then "[a,b]".
        triggers += (triggers.empty() ? "[" : ",") + Trigger(entry.memberName);
    }
    const std::vector<GameEventTriggerData> read = ReadTriggers(triggers + "]");
    // Stops the test when the counts differ, so the loop below cannot index past the end of the
    // table. The entries are compared by place, as the array was written in the table's order.
    ASSERT_EQ(read.size(), std::size(GameEventTable));
    for (std::size_t index = 0; index < read.size(); ++index) {
        EXPECT_EQ(read[index].gameEvent, GameEventTable[index].gameEvent) << GameEventTable[index].memberName;
    }
}

TEST(Content, AnUnknownGameEventIsRefusedNamingTheFileAndTheField) {
    // A misspelt member, a bus name (authors name the member, as for every enumeration), a case slip.
    for (const char* name : {"LevelLoadd", "Level Load", "levelLoad", ""}) {
        try {
            // The valid trigger in front makes the bad one item 1, so the pointer has to show
            // which entry of the list is wrong.
            ReadTriggers("[" + Trigger("MatchStarted") + "," + Trigger(name) + "]");
            ADD_FAILURE() << "accepted '" << name << "'";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.file().generic_string(), "screens/buttons.json");
            EXPECT_EQ(error.pointer(), "/0/gameEventTriggerDataCollection/1/gameEvent");
            EXPECT_NE(error.problem().find("'" + std::string(name) + "' is not one of MenuViewOpened, "),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(Content, InvalidJsonNamesTheFile) {
    Documents documents = ShippedDocuments();
    // The text breaks off where a value is due. The file is the first in sorted order, and the
    // error must name it although nothing could be read from it, not even a type or an id.
    documents.front().second = "{ \"type\": ";
    try {
        GameContent content(documents, contentFolder);
        FAIL() << "accepted";
    } catch (const Engine::ContentError& error) {
        EXPECT_EQ(error.file(), documents.front().first);
        EXPECT_NE(error.problem().find("not valid JSON"), std::string::npos);
    }
}

}  // namespace
