#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentError.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/EnumNames.hpp"
#include "game/model/GameEventTriggerData.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/WorldScriptable.hpp"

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
    if (document.is_array()) {
        for (Json& asset : document) {
            if (asset["id"] == id) {
                return asset;
            }
        }
    } else if (document["id"] == id) {
        return document;
    }
    throw std::runtime_error("test fixture: no asset " + id);
}

Documents WithChange(const std::string& file, const std::function<void(Json&)>& change) {
    Documents documents = ShippedDocuments();
    for (auto& [path, text] : documents) {
        if (path == file) {
            Json document = Json::parse(text);
            change(document);
            text = document.dump();
            return documents;
        }
    }
    throw std::runtime_error("test fixture: no file " + file);
}

TEST(Content, ShippedContentLoadsAndPassesEveryCheck) {
    const GameContent content(contentFolder);
    const SensibleDataOnClientSettings& state = content.gameState();
    EXPECT_GE(state.worldCollection.size(), 13u);
    EXPECT_GE(state.characterCollection.size(), 10u);
    EXPECT_EQ(state.challengeCollection.size(), 7u);
    for (std::size_t w = 10; w <= 12; ++w) {
        const auto& names = state.worldCollection[w]->worldNameCollection;
        EXPECT_NE(names.at(Engine::SystemLanguage::English).find("Expert"), std::string::npos);
        EXPECT_NE(names.at(Engine::SystemLanguage::French).find("Expert FR"), std::string::npos);
    }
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
    const char* pointer;
    const char* problem;
    // The file the error names, when not the changed one.
    const char* blamedFile = nullptr;
};

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, IsRejectedNamingTheFileAndTheField) {
    const BrokenCase& broken = GetParam();
    try {
        GameContent content(WithChange(broken.file, broken.change), contentFolder);
        FAIL() << "the broken content was accepted";
    } catch (const Engine::ContentError& error) {
        EXPECT_EQ(error.file().generic_string(), broken.blamedFile ? broken.blamedFile : broken.file)
            << error.what();
        EXPECT_EQ(error.pointer(), broken.pointer) << error.what();
        EXPECT_NE(error.problem().find(broken.problem), std::string::npos) << error.what();
    }
}

const BrokenCase brokenCases[] = {
    {"WorldWithSevenLevels", "worlds/world-00.json",
     [](Json& d) { AssetIn(d, "World 0")["levelCollection"].erase(7); }, "/20/levelCollection",
     "exactly eight levels"},
    {"UnknownReference", "worlds/world-00.json",
     [](Json& d) { AssetIn(d, "World 0")["environmentMaterialScriptable"] = "Environment Nowhere"; },
     "/20/environmentMaterialScriptable", "no content file defines"},
    {"WrongType", "worlds/world-00.json", [](Json& d) { AssetIn(d, "World 0")["coinsToPay"] = "x"; },
     "/20/coinsToPay", "expected a whole number"},
    {"MissingField", "worlds/world-00.json", [](Json& d) { AssetIn(d, "World 0").erase("coinsToPay"); },
     "/20/coinsToPay", "missing"},
    {"EmptyFirstGroup", "worlds/world-00.json",
     [](Json& d) {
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
         for (const Json& element : groups[2]["logicUnitLevelElementCollection"]) {
             everything.push_back(element["logicUnitScriptable"]);
         }
         groups[0]["logicUnitLevelElementCollection"][0]["logicUnitExclusionCollection"] = everything;
         groups[0]["rangeLeap"] = Json::array({1, 1});
         groups.erase(1);
     },
     "/12/logicUnitDifficultyGroupCollection/0/logicUnitLevelElementCollection/0/"
     "logicUnitExclusionCollection",
     "no unit of difficulty group 1"},
    {"TooManyGoldenCoins", "level/logic-units.json",
     [](Json& d) {
         Json& final = AssetIn(d, "Logic Unit Easy Final 0");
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
    {"CoinPoolSmallerThanACourse", "level/environment-loader.json",
     [](Json& d) { d["poolerCollection"][7]["capacity"] = 1; }, "/poolerCollection/7/capacity",
     "'Template Coin' holds 1 objects"},
    {"BackdropPoolSmallerThanItsRow", "level/parallax-loader.json",
     [](Json& d) { d["poolerCollection"]["Furthest"]["capacity"] = 2; },
     "/poolerCollection/Furthest/capacity", "holds 2 tiles"},
    {"CharacterWithTwoTapLevels", "player/characters.json",
     [](Json& d) { AssetIn(d, "Character 0 Pip")["particleOnLandingDataCollection"].erase(2); },
     "/4/particleOnLandingDataCollection", "three tap-effect levels"},
    {"MissingBackdropPicture", "sprites/parallax.json",
     [](Json& d) { d[0]["file"] = "sprites/parallax/none.png"; }, "/0/file", "does not exist"},
    {"DuplicateId", "screens/challenges.json", [](Json& d) { d[1]["id"] = d[0]["id"]; }, "/1/id",
     "already used"},
    {"UnknownType", "screens/challenges.json", [](Json& d) { d[0]["type"] = "ChallengeScriptabl"; },
     "/0/type", "unknown asset type"},
    {"UnknownEnumerationName", "screens/challenges.json",
     [](Json& d) { d[0]["challengeType"] = "WinEverything"; }, "/0/challengeType", "not one of"},
};

INSTANTIATE_TEST_SUITE_P(Content, BrokenContent, ::testing::ValuesIn(brokenCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A button's authored triggers, read the way content reads any event it names. No shipped file
// names an event yet, so the document is laid out here.
class ButtonTriggers : public Engine::Asset {
public:
    std::vector<GameEventTriggerData> gameEventTriggerDataCollection;
};

std::vector<GameEventTriggerData> ReadTriggers(const std::string& triggers) {
    Engine::AssetDatabase database;
    database.RegisterType<ButtonTriggers>(
        "ButtonTriggers", [](ButtonTriggers& asset, const Engine::AssetReader& reader) {
            for (const Engine::AssetReader& entry : reader.Array("gameEventTriggerDataCollection")) {
                GameEventTriggerData trigger;
                trigger.gameEvent = entry.Enum("gameEvent", EnumNames::GameEvents);
                trigger.inDelay = entry.Bool("inDelay");
                trigger.delay = entry.NonNegativeFloat("delay");
                asset.gameEventTriggerDataCollection.push_back(trigger);
            }
        });
    database.LoadDocuments({{"screens/buttons.json", R"([{"type":"ButtonTriggers","id":"Play Button",)"
                                                     R"("gameEventTriggerDataCollection":)" +
                                                         triggers + "}]"}});
    return database.Get<ButtonTriggers>("Play Button").gameEventTriggerDataCollection;
}

std::string Trigger(std::string_view gameEvent) {
    return R"({"gameEvent":")" + std::string(gameEvent) + R"(","inDelay":false,"delay":0})";
}

TEST(Content, EveryGameEventMemberNameReadsAsItsMember) {
    std::string triggers;
    for (const GameEventEntry& entry : GameEventTable) {
        triggers += (triggers.empty() ? "[" : ",") + Trigger(entry.memberName);
    }
    const std::vector<GameEventTriggerData> read = ReadTriggers(triggers + "]");
    ASSERT_EQ(read.size(), std::size(GameEventTable));
    for (std::size_t index = 0; index < read.size(); ++index) {
        EXPECT_EQ(read[index].gameEvent, GameEventTable[index].gameEvent) << GameEventTable[index].memberName;
    }
}

TEST(Content, AnUnknownGameEventIsRefusedNamingTheFileAndTheField) {
    // A misspelt member, a bus name (authors name the member, as for every enumeration), a case slip.
    for (const char* name : {"LevelLoadd", "Level Load", "levelLoad", ""}) {
        try {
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
