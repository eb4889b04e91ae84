/*
 * Pins down the JSON text of the progress: how SensibleDataJson::Write lays it out, what Read
 * accepts, and how ReadCompleted fills gaps from defaults. Root joins five JSON pieces into a
 * whole text, which serves as input or as expected output. SmallDefaults and the strings named
 * after the defaults describe one progress twice, as objects and as text, and have to be changed
 * together. Several tests judge a read progress by writing it again, so they lean on the exact
 * layout that the first test fixes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "game/model/EnumNames.hpp"
#include "game/save/SensibleDataJson.hpp"
#include "tests/game/save/SaveTestSupport.hpp"

using SaveTest::World;

namespace {

// The pieces go in unchecked, in the order Write uses, so a piece may also be null, incomplete or
// in another key order. Passing "null" five times gives the text of an empty progress.
std::string Root(const std::string& general, const std::string& characters, const std::string& challenges,
                 const std::string& worlds, const std::string& feedback) {
    return R"({"General":)" + general + R"(,"CharacterCollection":)" + characters +
           R"(,"ChallengeCollection":)" + challenges + R"(,"WorldCollection":)" + worlds +
           R"(,"UserFeedbackCollection":)" + feedback + "}";
}

// A small default progress and its JSON pieces.
std::unique_ptr<SensibleDataOnServerSettings> SmallDefaults() {
    // Builds new objects at each call, so a test can look at them afterwards to see whether
    // reading changed them.
    auto defaults = std::make_unique<SensibleDataOnServerSettings>();
    defaults->general = std::make_shared<SensibleDataGeneral>();
    defaults->general->currentVersion = 1;
    defaults->general->systemLanguage = Engine::SystemLanguage::English;
    // Coins 100, level 6 and character 2 are not zero, so a gap filled from here can be told from
    // a field left at its starting value.
    defaults->general->currentCoins = 100;
    defaults->general->currentLevel = 6;
    defaults->general->currentCharacter = 2;
    // These sizes are what completing works towards: three characters, two challenges, two worlds
    // of three levels and two kinds of feedback.
    defaults->characterCollection =
        std::make_shared<CharacterFlagList>(CharacterFlagList{true, false, false});
    defaults->challengeCollection = std::make_shared<ChallengeStatusMap>(ChallengeStatusMap{
        {ChallengeType::CollectAllTheGoldenCoinsInTheGame, false}, {ChallengeType::PlayXLevels, false}});
    defaults->worldCollection =
        std::make_shared<WorldRecordList>(WorldRecordList{World(true, {0, 0, 0}), World(false, {0, 0, 0})});
    defaults->userFeedbackCollection = std::make_shared<UserFeedbackMap>(
        UserFeedbackMap{{UserFeedbackType::Music, true}, {UserFeedbackType::Vibration, true}});
    return defaults;
}
// Fields that SmallDefaults does not set appear here with their starting values, such as 0, false
// and Story. Key order and spacing count, since whole texts are compared.
const std::string defaultGeneral =
    R"({"CurrentVersion":1,"MatchesCompleted":0,"RevivesUsed":0,"PillarsReached":0,"PerfectLandingsDone":0,)"
    R"("BestEndlessScore":0,"TotalLevelCoinsCollected":0,"ExpertLevelsReached":false,"SystemLanguage":"English",)"
    R"("CurrentCoins":100,"CurrentWorld":0,"CurrentGameType":"Story","CurrentLevel":6,"CurrentCharacter":2})";
const std::string defaultCharacters = "[true,false,false]";
const std::string defaultChallenges = R"({"CollectAllTheGoldenCoinsInTheGame":false,"PlayXLevels":false})";
const std::string defaultWorlds =
    R"([{"Bought":true,"LevelCollection":[0,0,0]},{"Bought":false,"LevelCollection":[0,0,0]}])";
const std::string defaultFeedback = R"({"Music":true,"Vibration":true})";
// Differs from defaultGeneral in every key, for instance 9 coins against 100 and level 2 against
// 6, so a default that replaces a given value shows up.
const std::string ownGeneral =
    R"({"CurrentVersion":2,"MatchesCompleted":3,"RevivesUsed":4,"PillarsReached":5,"PerfectLandingsDone":6,)"
    R"("BestEndlessScore":7,"TotalLevelCoinsCollected":8,"ExpertLevelsReached":true,"SystemLanguage":"French",)"
    R"("CurrentCoins":9,"CurrentWorld":1,"CurrentGameType":"Endless","CurrentLevel":2,"CurrentCharacter":1})";

// Compares a whole text so that key order, names, spacing and nulls are settled at once. The
// character list is not set and must appear as null, not be left out.
TEST(SaveJson, WritesCompactTextInDeclarationOrderWithNamesAndNulls) {
    SensibleData data;
    auto general = std::make_shared<SensibleDataGeneral>();
    general->expertLevelsReached = true;
    general->systemLanguage = Engine::SystemLanguage::French;
    general->currentCoins = -5;
    general->currentWorld = 2;
    general->currentGameType = GameType::Endless;
    data.SetGeneral(general);
    data.SetChallengeCollection(std::make_shared<ChallengeStatusMap>());
    // PlayXLevels goes in first but is expected after ReachExpertLevels, so the text follows the
    // order of the members, not that of the updates.
    data.UpdateChallengeStatus(ChallengeType::PlayXLevels, false);
    data.UpdateChallengeStatus(ChallengeType::ReachExpertLevels, true);
    // A world without a level list is written with a null LevelCollection, unlike an empty list,
    // which is written as [].
    auto unsized = std::make_shared<SensibleDataWorld>();
    unsized->SetBought(true);
    data.SetWorldCollection(
        std::make_shared<WorldRecordList>(WorldRecordList{unsized, World(false, {1, 2})}));
    data.SetUserFeedbackCollection(
        std::make_shared<UserFeedbackMap>(UserFeedbackMap{{UserFeedbackType::SoundEffect, false}}));

    EXPECT_EQ(
        SensibleDataJson::Write(data),
        R"({"General":{"CurrentVersion":0,"MatchesCompleted":0,"RevivesUsed":0,"PillarsReached":0,)"
        R"("PerfectLandingsDone":0,"BestEndlessScore":0,"TotalLevelCoinsCollected":0,"ExpertLevelsReached":true,)"
        R"("SystemLanguage":"French","CurrentCoins":-5,"CurrentWorld":2,"CurrentGameType":"Endless",)"
        R"("CurrentLevel":0,"CurrentCharacter":0},"CharacterCollection":null,)"
        R"("ChallengeCollection":{"ReachExpertLevels":true,"PlayXLevels":false},)"
        R"("WorldCollection":[{"Bought":true,"LevelCollection":null},{"Bought":false,"LevelCollection":[1,2]}],)"
        R"("UserFeedbackCollection":{"SoundEffect":false}})");
    EXPECT_EQ(SensibleDataJson::Write(SensibleData()), Root("null", "null", "null", "null", "null"));
}

// worldIndex belongs to the loaded list, not to the file. The second world gets 9 before writing;
// the text must not mention it, and reading gives 0 and 1 from the places in the array.
TEST(SaveJson, ReadingBackGivesTheSameProgressWithWorldsRenumbered) {
    const auto fixed = SaveTest::FixedProgress();
    (*fixed->worldCollection)[1]->worldIndex = 9;
    const std::string text = SensibleDataJson::Write(*SaveTest::ProgressOf(*fixed));
    EXPECT_EQ(text, SaveTest::fixedProgressJson);
    EXPECT_EQ(text.find("worldIndex"), std::string::npos);

    const auto read = SensibleDataJson::Read(text);
    EXPECT_EQ(SensibleDataJson::Write(*read), text);
    ASSERT_EQ(read->WorldCollection()->size(), 2u);
    EXPECT_EQ((*read->WorldCollection())[0]->worldIndex, 0);
    EXPECT_EQ((*read->WorldCollection())[1]->worldIndex, 1);
}

TEST(SaveJson, FrenchAndEndlessRoundTripByName) {
    // Only General is given, and the four collections are expected as null in the full text at the
    // end.
    const auto read = SensibleDataJson::Read(R"({"General":)" + ownGeneral + "}");
    EXPECT_EQ(read->General()->systemLanguage, Engine::SystemLanguage::French);
    EXPECT_EQ(read->General()->currentGameType, GameType::Endless);
    EXPECT_EQ(read->General()->currentCharacter, 1);
    const std::string written = SensibleDataJson::Write(*read);
    EXPECT_NE(written.find(R"("SystemLanguage":"French")"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("CurrentGameType":"Endless")"), std::string::npos) << written;
    EXPECT_EQ(written, Root(ownGeneral, "null", "null", "null", "null"));
}

// Version, Coins, worldIndex and Stars are keys the reader does not know, and they raise no error.
// The General object is there but holds none of its known keys, so its fields keep their starting
// values, and the language is written as Afrikaans.
TEST(SaveJson, PlainReadingLeavesWhatIsMissingEmptyAndIgnoresUnknownKeys) {
    const auto read = SensibleDataJson::Read(
        R"({"Version":4,"General":{"Coins":5},"WorldCollection":[{"worldIndex":7,"Stars":3}],"CharacterCollection":null})");
    EXPECT_EQ(
        SensibleDataJson::Write(*read),
        Root(R"({"CurrentVersion":0,"MatchesCompleted":0,"RevivesUsed":0,"PillarsReached":0,)"
             R"("PerfectLandingsDone":0,"BestEndlessScore":0,"TotalLevelCoinsCollected":0,)"
             R"("ExpertLevelsReached":false,"SystemLanguage":"Afrikaans","CurrentCoins":0,"CurrentWorld":0,)"
             R"("CurrentGameType":"Story","CurrentLevel":0,"CurrentCharacter":0})",
             "null", "null", R"([{"Bought":false,"LevelCollection":null}])", "null"));
    EXPECT_EQ((*read->WorldCollection())[0]->worldIndex, 0);
    // A null world is an error for the plain reader, whereas ReadCompleted puts the default world
    // in its place, as the completing test shows.
    EXPECT_THROW(SensibleDataJson::Read(R"({"WorldCollection":[null]})"), Engine::SerializationException);
}

// Both readers must refuse these texts for the same reason, since completing fills gaps but does
// not excuse a wrong value.
TEST(SaveJson, ValuesOfTheWrongShapeAreRejectedByName) {
    const auto defaults = SmallDefaults();
    // Several numbers sit at an edge. 2147483648 and -2147483649 are one beyond the 32-bit range.
    // 4294967306 is 2 to the power of 32 plus 10, which cut down to 32 bits would be 10, a valid
    // language, so the check has to come before narrowing. 1.0 is refused for a member though it
    // equals 1, "10 " because of the space, "+1" because of the sign, and the challenge key "7"
    // because no member has that number.
    const struct {
        const char* text;
        // Searched for within the message. Where one value is wrong it starts with the path, as in
        // 'WorldCollection[1].LevelCollection[1]', so the error can be traced to its place in the
        // text.
        const char* problem;
    } cases[] = {
        {"[1,2]", "the text is not a JSON object"},
        {"null", "the text is not a JSON object"},
        {R"("General")", "the text is not a JSON object"},
        {"", "is not valid JSON"},
        {"{", "is not valid JSON"},
        {R"({"General":{}} {})", "is not valid JSON"},
        {R"({"General":[]})", "'General' is not an object"},
        {R"({"General":{"CurrentCoins":"x"}})", "'General.CurrentCoins' is not a 32-bit integer"},
        {R"({"General":{"CurrentCoins":2147483648}})", "'General.CurrentCoins' is not a 32-bit integer"},
        {R"({"General":{"CurrentCoins":-2147483649}})", "'General.CurrentCoins' is not a 32-bit integer"},
        {R"({"General":{"CurrentCoins":1.5}})", "'General.CurrentCoins' is not a 32-bit integer"},
        {R"({"General":{"ExpertLevelsReached":1}})", "'General.ExpertLevelsReached' is not true or false"},
        {R"({"General":{"SystemLanguage":"Klingon"}})",
         "'General.SystemLanguage' names no member: 'Klingon'"},
        {R"({"General":{"SystemLanguage":"french"}})", "'General.SystemLanguage' names no member: 'french'"},
        {R"({"General":{"CurrentGameType":true}})", "'General.CurrentGameType' is not a member name"},
        {R"({"General":{"CurrentGameType":2}})", "'General.CurrentGameType' names no member: 2"},
        {R"({"General":{"CurrentGameType":-1}})", "'General.CurrentGameType' names no member: -1"},
        {R"({"General":{"CurrentGameType":1.0}})", "'General.CurrentGameType' is not a member name"},
        {R"({"General":{"SystemLanguage":99}})", "'General.SystemLanguage' names no member: 99"},
        {R"({"General":{"SystemLanguage":4294967306}})",
         "'General.SystemLanguage' names no member: 4294967306"},
        {R"({"General":{"SystemLanguage":"10 "}})", "'General.SystemLanguage' names no member: '10 '"},
        {R"({"ChallengeCollection":{"7":true}})",
         "'ChallengeCollection' has the key '7', which names no member"},
        {R"({"UserFeedbackCollection":{"+1":true}})",
         "'UserFeedbackCollection' has the key '+1', which names no member"},
        {R"({"CharacterCollection":{}})", "'CharacterCollection' is not an array"},
        {R"({"CharacterCollection":[true,null]})", "'CharacterCollection[1]' is not true or false"},
        {R"({"ChallengeCollection":[]})", "'ChallengeCollection' is not an object"},
        {R"({"ChallengeCollection":{"Unknown":true}})",
         "'ChallengeCollection' has the key 'Unknown', which names no member"},
        {R"({"UserFeedbackCollection":{"Music":"on"}})",
         "'UserFeedbackCollection.Music' is not true or false"},
        {R"({"WorldCollection":{}})", "'WorldCollection' is not an array"},
        {R"({"WorldCollection":[[]]})", "'WorldCollection[0]' is not an object"},
        {R"({"WorldCollection":[{"Bought":"yes"}]})", "'WorldCollection[0].Bought' is not true or false"},
        {R"({"WorldCollection":[{"LevelCollection":{}}]})",
         "'WorldCollection[0].LevelCollection' is not an array"},
        {R"({"WorldCollection":[{},{"LevelCollection":[1,"2"]}]})",
         "'WorldCollection[1].LevelCollection[1]' is not a 32-bit integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const bool completing : {false, true}) {
            try {
                // The result is dropped, because the call is expected to throw before giving one.
                completing ? SensibleDataJson::ReadCompleted(c.text, *defaults)
                           : SensibleDataJson::Read(c.text);
                // Reached only when the reader threw nothing. An exception of another type is not
                // caught here and fails the test through GoogleTest.
                ADD_FAILURE() << "read without a failure";
            } catch (const Engine::SerializationException& failure) {
                EXPECT_NE(std::string(failure.what()).find(c.problem), std::string::npos) << failure.what();
            }
        }
    }
}

// Completing works at the level where something is missing: an absent part counts as one gap,
// while a part that is there is searched for gaps inside. In the case with shorter lists the
// levels [3] become [3,0,0], world 0 stays not bought although its default is bought, and the
// absent second world is added.
TEST(SaveJson, CompletingTakesWhatIsMissingFromTheDefaultsAndKeepsWhatIsThere) {
    // With lists longer than the defaults nothing is cut: four flags stay four, and a third world
    // with an empty level list keeps it, having no default to grow towards.
    const struct {
        const char* name;
        std::string text;
        std::string completedText;
        // The paths of what was filled in, in the order in which the text is laid out, since the
        // lists are compared with their order. An absent world gives one entry,
        // WorldCollection[1], not one for each of its keys. Unknown keys such as Old give none.
        std::vector<std::string> completed;
    } cases[] = {
        {"nothing but unknown keys",
         R"({"Old":1})",
         Root(defaultGeneral, defaultCharacters, defaultChallenges, defaultWorlds, defaultFeedback),
         {"General", "CharacterCollection", "ChallengeCollection", "WorldCollection",
          "UserFeedbackCollection"}},
        {"null collections",
         Root(ownGeneral, "null", "null", "null", "null"),
         Root(ownGeneral, defaultCharacters, defaultChallenges, defaultWorlds, defaultFeedback),
         {"CharacterCollection", "ChallengeCollection", "WorldCollection", "UserFeedbackCollection"}},
        {"general keys missing",
         Root(
             R"({"CurrentCoins":9,"SystemLanguage":"French","CurrentGameType":"Endless","CurrentVersion":2,)"
             R"("MatchesCompleted":3,"RevivesUsed":4,"PillarsReached":5,"PerfectLandingsDone":6,)"
             R"("BestEndlessScore":7,"TotalLevelCoinsCollected":8,"ExpertLevelsReached":true,"CurrentWorld":1})",
             defaultCharacters, defaultChallenges, defaultWorlds, defaultFeedback),
         Root(
             R"({"CurrentVersion":2,"MatchesCompleted":3,"RevivesUsed":4,"PillarsReached":5,"PerfectLandingsDone":6,)"
             R"("BestEndlessScore":7,"TotalLevelCoinsCollected":8,"ExpertLevelsReached":true,"SystemLanguage":"French",)"
             R"("CurrentCoins":9,"CurrentWorld":1,"CurrentGameType":"Endless","CurrentLevel":6,"CurrentCharacter":2})",
             defaultCharacters, defaultChallenges, defaultWorlds, defaultFeedback),
         {"General.CurrentLevel", "General.CurrentCharacter"}},
        {"lists shorter than the content",
         Root(ownGeneral, "[false]", R"({"PlayXLevels":true})", R"([{"Bought":false,"LevelCollection":[3]}])",
              R"({"Vibration":false})"),
         Root(ownGeneral, "[false,false,false]",
              R"({"CollectAllTheGoldenCoinsInTheGame":false,"PlayXLevels":true})",
              R"([{"Bought":false,"LevelCollection":[3,0,0]},{"Bought":false,"LevelCollection":[0,0,0]}])",
              R"({"Music":true,"Vibration":false})"),
         {"CharacterCollection[1]", "CharacterCollection[2]",
          "ChallengeCollection.CollectAllTheGoldenCoinsInTheGame", "WorldCollection[0].LevelCollection[1]",
          "WorldCollection[0].LevelCollection[2]", "WorldCollection[1]", "UserFeedbackCollection.Music"}},
        {"world records lacking keys",
         Root(ownGeneral, defaultCharacters, defaultChallenges, "[{},null]", defaultFeedback),
         Root(ownGeneral, defaultCharacters, defaultChallenges, defaultWorlds, defaultFeedback),
         {"WorldCollection[0].Bought", "WorldCollection[0].LevelCollection", "WorldCollection[1]"}},
        {"lists longer than the content are kept",
         Root(ownGeneral, "[true,true,true,true]", defaultChallenges,
              R"([{"Bought":true,"LevelCollection":[1,2,3,3]},{"Bought":true,"LevelCollection":[3,3,3]},)"
              R"({"Bought":false,"LevelCollection":[]}])",
              defaultFeedback),
         Root(ownGeneral, "[true,true,true,true]", defaultChallenges,
              R"([{"Bought":true,"LevelCollection":[1,2,3,3]},{"Bought":true,"LevelCollection":[3,3,3]},)"
              R"({"Bought":false,"LevelCollection":[]}])",
              defaultFeedback),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a change made in one cannot pass into another.
        const auto defaults = SmallDefaults();
        std::vector<std::string> completed;
        const auto read = SensibleDataJson::ReadCompleted(c.text, *defaults, &completed);
        EXPECT_EQ(SensibleDataJson::Write(*read), c.completedText);
        EXPECT_EQ(completed, c.completed);
        // The index follows the position, for worlds from the text and for those added from the
        // defaults alike.
        for (std::size_t index = 0; index < read->WorldCollection()->size(); ++index) {
            EXPECT_EQ((*read->WorldCollection())[index]->worldIndex, static_cast<int>(index));
        }
        EXPECT_NE(read->General(), defaults->general) << "values are copied from the defaults, not shared";
        // This tells most where the second world comes wholly from the defaults: the record and
        // its level list must be new objects, or an edit of the progress would change the defaults
        // too.
        EXPECT_NE((*read->WorldCollection())[1], (*defaults->worldCollection)[1]);
        EXPECT_NE((*read->WorldCollection())[1]->LevelCollection(),
                  (*defaults->worldCollection)[1]->LevelCollection());
        // Catches changed values in the defaults, which comparing pointers cannot show.
        EXPECT_EQ(SensibleDataJson::Write(*SaveTest::ProgressOf(*defaults)),
                  Root(defaultGeneral, defaultCharacters, defaultChallenges, defaultWorlds, defaultFeedback))
            << "the defaults are left as they were";
    }
}

TEST(SaveJson, AMembersNumberReadsAsThatMemberAndIsWrittenBackByName) {
    // A member's number may stand as a JSON number or as text, so 14 and "14" both read as French,
    // and a number can be used next to a name in one object. A field that the text does not give
    // keeps its starting value, Afrikaans or Story.
    const struct {
        const char* text;
        Engine::SystemLanguage language;
        GameType gameType;
        const char* written;
    } cases[] = {
        {R"({"General":{"SystemLanguage":10}})", Engine::SystemLanguage::English, GameType::Story,
         R"("SystemLanguage":"English")"},
        {R"({"General":{"SystemLanguage":14}})", Engine::SystemLanguage::French, GameType::Story,
         R"("SystemLanguage":"French")"},
        {R"({"General":{"SystemLanguage":"14"}})", Engine::SystemLanguage::French, GameType::Story,
         R"("SystemLanguage":"French")"},
        {R"({"General":{"CurrentGameType":1}})", Engine::SystemLanguage::Afrikaans, GameType::Endless,
         R"("CurrentGameType":"Endless")"},
        {R"({"General":{"CurrentGameType":0,"SystemLanguage":"French"}})", Engine::SystemLanguage::French,
         GameType::Story, R"("CurrentGameType":"Story")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = SensibleDataJson::Read(c.text);
        EXPECT_EQ(read->General()->systemLanguage, c.language);
        EXPECT_EQ(read->General()->currentGameType, c.gameType);
        const std::string written = SensibleDataJson::Write(*read);
        EXPECT_NE(written.find(c.written), std::string::npos) << written;
    }

    // JSON keys are always strings, so a member's number is quoted here. The key "4" and the name
    // PlayXLevels share one map, which shows that the two forms may be mixed.
    const auto maps = SensibleDataJson::Read(
        R"({"ChallengeCollection":{"4":true,"PlayXLevels":true},"UserFeedbackCollection":{"0":false,"2":true}})");
    EXPECT_EQ(*maps->ChallengeCollection(), (ChallengeStatusMap{{ChallengeType::ReachExpertLevels, true},
                                                                {ChallengeType::PlayXLevels, true}}));
    EXPECT_EQ(*maps->UserFeedbackCollection(),
              (UserFeedbackMap{{UserFeedbackType::Music, false}, {UserFeedbackType::Vibration, true}}));
    const std::string written = SensibleDataJson::Write(*maps);
    EXPECT_NE(written.find(R"("ChallengeCollection":{"ReachExpertLevels":true,"PlayXLevels":true})"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find(R"("UserFeedbackCollection":{"Music":false,"Vibration":true})"), std::string::npos)
        << written;
}

// Takes the names from the EnumNames tables, so a member added to one of them is covered without a
// change here. The outer loop builds one progress per game type and puts all listed challenges and
// feedback kinds into each.
TEST(SaveJson, EveryMemberIsWrittenAndReadByTheNameContentUses) {
    for (const auto& [gameType, gameTypeName] : EnumNames::GameTypes) {
        SensibleData data;
        auto general = std::make_shared<SensibleDataGeneral>();
        general->currentGameType = gameType;
        data.SetGeneral(general);
        auto challenges = std::make_shared<ChallengeStatusMap>();
        std::string challengeText;
        for (const auto& [challenge, name] : EnumNames::ChallengeTypes) {
            (*challenges)[challenge] = true;
            // The first name opens the object with a brace and later ones put a comma in front;
            // the closing brace is added in the check below. The table has to list its members in
            // the order in which Write puts them out, or that search fails.
            challengeText += (challengeText.empty() ? "{" : ",") + ("\"" + std::string(name) + "\":true");
        }
        data.SetChallengeCollection(challenges);
        auto feedback = std::make_shared<UserFeedbackMap>();
        std::string feedbackText;
        for (const auto& [kind, name] : EnumNames::FeedbackTypes) {
            (*feedback)[kind] = false;
            // Feedback is false where the challenges are true, so both values pass through writing
            // and reading.
            feedbackText += (feedbackText.empty() ? "{" : ",") + ("\"" + std::string(name) + "\":false");
        }
        data.SetUserFeedbackCollection(feedback);

        const std::string text = SensibleDataJson::Write(data);
        // The closing quote is part of the search, so a longer name that merely begins the same
        // does not match.
        EXPECT_NE(text.find(R"("CurrentGameType":")" + std::string(gameTypeName) + "\""), std::string::npos)
            << text;
        EXPECT_NE(text.find(R"("ChallengeCollection":)" + challengeText + "}"), std::string::npos) << text;
        EXPECT_NE(text.find(R"("UserFeedbackCollection":)" + feedbackText + "}"), std::string::npos) << text;
        const auto read = SensibleDataJson::Read(text);
        EXPECT_EQ(read->General()->currentGameType, gameType);
        EXPECT_EQ(*read->ChallengeCollection(), *challenges);
        EXPECT_EQ(*read->UserFeedbackCollection(), *feedback);
    }
}

}  // namespace
