/*
 * Runs whole game starts on edited save files and checks what the game makes of them, in memory
 * and in the file it leaves behind. FirstStartSave lets the harness write a real save, which a
 * test changes either as a decoded progress or as JSON text and puts into a fresh folder. A second
 * harness boots from that folder, a bot may play some landings, and the save is decoded again once
 * the harness is gone. The harness therefore lives in an inner block, while the folder and the log
 * capture outlive it.
 */
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/platform/BinaryFormatter.hpp"
#include "game/model/SensibleData.hpp"
#include "game/save/SensibleDataJson.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"
#include "game/tools/MatchSummary.hpp"
#include "tests/game/save/SaveTestSupport.hpp"

namespace {

using SaveTest::ReadBytes;
using SaveTest::WriteBytes;

// The same seed and match request go into each start, so differences between cases come from their
// save files.
SessionOptions SavedLevelIn(const std::filesystem::path& folder) {
    SessionOptions options;
    options.dataDir = folder;
    options.seed = 5;
    options.match = MatchRequest{GameType::Story, 0, 0, true};
    return options;
}

// Uses the plain Read, which fills nothing in from defaults, so the checks see just what the file
// holds.
std::shared_ptr<SensibleData> ProgressIn(const std::filesystem::path& folder) {
    return SensibleDataJson::Read(Engine::BinaryFormatter::DeserializeString(ReadBytes(folder / "Save.pso")));
}

std::size_t WarningsNaming(const Engine::LogCapture& log, const std::string& key) {
    std::size_t count = 0;
    for (const auto& entry : log.Entries()) {
        count += entry.level == Engine::LogLevel::Warning && entry.message.find(key) != std::string::npos;
    }
    return count;
}

// A real save file, as the first start of the game writes it.
SaveTest::Bytes FirstStartSave() {
    TestSupport::TemporaryFolder folder("first-start");
    {
        Engine::LogCapture quiet;
        GameHarness first(SavedLevelIn(folder.path()));
        first.BootToGameplay();
    }
    // By now the harness is destroyed, while the folder still exists. A missing save comes back
    // empty, which the callers assert against before decoding.
    return ReadBytes(folder.path() / "Save.pso");
}

// Each call builds a new object, so a case can damage its progress without touching the next one.
std::shared_ptr<SensibleData> Decoded(const SaveTest::Bytes& file) {
    return SensibleDataJson::Read(Engine::BinaryFormatter::DeserializeString(file));
}

void WriteSave(const std::filesystem::path& folder, const SensibleData& progress) {
    WriteBytes(folder / "Save.pso", Engine::BinaryFormatter::Serialize(SensibleDataJson::Write(progress)));
}

struct Start {
    GameType gameType;
    int world;
    int level;
    int character;
};

void ExpectStart(const SensibleDataGeneral& general, const Start& start, const char* when) {
    EXPECT_EQ(general.currentGameType, start.gameType) << when;
    EXPECT_EQ(general.currentWorld, start.world) << when;
    EXPECT_EQ(general.currentLevel, start.level) << when;
    EXPECT_EQ(general.currentCharacter, start.character) << when;
}

// The shipped content has 13 Story worlds of eight levels, one Endless world and 13 characters; its
// default progress starts at Story world 0, level 0, character 0.
TEST(SavedProgress, AnIndexOutsideTheContentIsReplacedByTheDefaultsAndTheGamePlaysOn) {
    const SaveTest::Bytes pristineFile = FirstStartSave();
    ASSERT_FALSE(pristineFile.empty());
    const struct {
        const char* name;
        std::function<void(SensibleData&)> damage;
        // The expected part of the one warning, as field, old value and new value; null where the
        // boot must give no warning.
        const char* key;
        Start repaired;
    } cases[] = {
        {"Story world 99",
         [](SensibleData& p) { p.General()->currentWorld = 99; },
         "General.CurrentWorld 99 -> 0",
         {GameType::Story, 0, 0, 0}},
        {"Story world -1, the rest kept",
         [](SensibleData& p) {
             // Only the world is out of range, so level 5 and character 3 have to survive its
             // repair.
             auto& g = *p.General();
             g.currentWorld = -1;
             g.currentLevel = 5;
             g.currentCharacter = 3;
         },
         "General.CurrentWorld -1 -> 0",
         {GameType::Story, 0, 5, 3}},
        {"level 8",
         [](SensibleData& p) {
             // World 12 is the last of 13 and stays; level 8 is one past the valid 0 to 7 and goes
             // to 0.
             auto& g = *p.General();
             g.currentWorld = 12;
             g.currentLevel = 8;
         },
         "General.CurrentLevel 8 -> 0",
         {GameType::Story, 12, 0, 0}},
        {"level -1",
         [](SensibleData& p) { p.General()->currentLevel = -1; },
         "General.CurrentLevel -1 -> 0",
         {GameType::Story, 0, 0, 0}},
        {"character 13",
         [](SensibleData& p) { p.General()->currentCharacter = 13; },
         "General.CurrentCharacter 13 -> 0",
         {GameType::Story, 0, 0, 0}},
        {"character -1",
         [](SensibleData& p) { p.General()->currentCharacter = -1; },
         "General.CurrentCharacter -1 -> 0",
         {GameType::Story, 0, 0, 0}},
        {"an Endless world that is not there",
         [](SensibleData& p) {
             // World 1 exists in Story but not in Endless, which has world 0 only, so the limit
             // has to follow the game type.
             auto& g = *p.General();
             g.currentGameType = GameType::Endless;
             g.currentWorld = 1;
         },
         "General.CurrentWorld 1 -> 0",
         {GameType::Endless, 0, 0, 0}},
        {"an Endless world far beyond the Story ones",
         [](SensibleData& p) {
             auto& g = *p.General();
             g.currentGameType = GameType::Endless;
             g.currentWorld = 40;
             g.currentLevel = 2;
         },
         "General.CurrentWorld 40 -> 0",
         {GameType::Endless, 0, 2, 0}},
        {"negative records and lists longer than the content",
         [](SensibleData& p) {
             (*(*p.WorldCollection())[0]->LevelCollection())[0] = -3;
             (*(*p.WorldCollection())[0]->LevelCollection())[1] = 99;
             // Twenty flags for 13 characters and an added world: the surplus must be kept without
             // a warning.
             p.CharacterCollection()->resize(20, true);
             p.WorldCollection()->push_back(SaveTest::World(true, {1, 2, 3}));
             p.SetWorldCollection(p.WorldCollection());
             p.General()->currentWorld = 12;
             p.General()->currentLevel = 7;
         },
         nullptr,
         {GameType::Story, 12, 7, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TemporaryFolder folder("damaged-save");
        // The lambda runs at once. Coins of -40 check that a negative amount is left alone, unlike
        // a negative index, and 321 pillars give the landing check below a known base.
        const auto damaged = [&] {
            auto progress = Decoded(pristineFile);
            progress->General()->currentCoins = -40;
            progress->General()->pillarsReached = 321;
            // No challenge may complete and unlock a character while the lists are compared.
            for (auto& entry : *progress->ChallengeCollection()) {
                entry.second = true;
            }
            // Comes after the shared edits, so a case's own values win.
            c.damage(*progress);
            return progress;
        }();
        WriteSave(folder.path(), *damaged);
        // Created after the first start and before the harness, so it covers this case's run only,
        // from the harness's construction to its end.
        Engine::LogCapture log;
        {
            GameHarness game(SavedLevelIn(folder.path()));
            ASSERT_TRUE(game.BootToGameplay());
            // One warning in total, and the next check finds the key in one, so the repair is
            // reported once and nothing else is.
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.key ? 1u : 0u);
            if (c.key) {
                EXPECT_EQ(WarningsNaming(log, c.key), 1u);
            }
            ExpectStart(*game.progress().General(), c.repaired, "after the boot");
            EXPECT_EQ(game.progress().General()->currentCoins, -40) << "what the file holds is kept";

            AutoplayBot bot(game.session().content());
            MatchSummary summary;
            // Three landings are enough to end the loop; the frame limit and over() stop it when
            // the bot does not get that far.
            for (int frame = 0; frame < 3000 && summary.landings() < 3 && !summary.over(); ++frame) {
                bot.BeforeFrame();
                game.Step();
            }
            EXPECT_GE(summary.landings(), 1) << "the repaired level is played";
            // 321 from the file plus at least one landing gives 322 or more.
            EXPECT_GE(game.progress().General()->pillarsReached, 322);
        }
        const auto saved = ProgressIn(folder.path());
        ExpectStart(*saved->General(), c.repaired, "in the next save");
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.key ? 1u : 0u);
        EXPECT_EQ(*saved->CharacterCollection(), *damaged->CharacterCollection()) << "the lists are kept";
        EXPECT_EQ(saved->WorldCollection()->size(), damaged->WorldCollection()->size());
        // This includes the -3 and 99 of the last case, which are carried through as they are.
        EXPECT_EQ(*(*saved->WorldCollection())[0]->LevelCollection(),
                  *(*damaged->WorldCollection())[0]->LevelCollection());
    }
}

// Changes the first match only. When from is absent, the test is marked as failed and the text
// comes back as it was; ASSERT_NE cannot be used here, since it needs a function returning void.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(SavedProgress, MembersGivenByNumberAreReadAndSavedAgainByName) {
    const SaveTest::Bytes pristineFile = FirstStartSave();
    ASSERT_FALSE(pristineFile.empty());
    // Edits the text because SensibleDataJson::Write would put names in place of the numbers. Here
    // 14 is French, 0 is Story, challenge 4 is ReachExpertLevels and feedback 2 is Vibration.
    std::string text = Engine::BinaryFormatter::DeserializeString(pristineFile);
    text = Replaced(text, R"("SystemLanguage":"English")", R"("SystemLanguage":14)");
    text = Replaced(text, R"("CurrentGameType":"Story")", R"("CurrentGameType":0)");
    // The coins differ from the 0 of the first save, so 1234 after the boot proves that this file
    // was loaded.
    text = Replaced(text, R"("CurrentCoins":0,)", R"("CurrentCoins":1234,)");
    text = Replaced(text, R"("ReachExpertLevels":false)", R"("4":true)");
    text = Replaced(text, R"("Vibration":)", R"("2":)");
    TestSupport::TemporaryFolder folder("numbered-members");
    // Serialized anew because the stored length has to fit the changed text.
    WriteBytes(folder.path() / "Save.pso", Engine::BinaryFormatter::Serialize(text));

    Engine::LogCapture log;
    {
        SessionOptions options = SavedLevelIn(folder.path());
        options.language = Engine::SystemLanguage::French;
        GameHarness game(options);
        ASSERT_TRUE(game.BootToGameplay());
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << "the file is read, not kept aside";
        EXPECT_EQ(game.progress().General()->currentCoins, 1234);
        EXPECT_TRUE(game.progress().ChallengeCollection()->at(ChallengeType::ReachExpertLevels));
    }
    const std::string saved =
        Engine::BinaryFormatter::DeserializeString(ReadBytes(folder.path() / "Save.pso"));
    // Vibration is searched without its value, as the edit above only renamed its key.
    for (const char* named : {R"("SystemLanguage":"French")", R"("CurrentGameType":"Story")",
                              R"("ReachExpertLevels":true)", R"("Vibration":)"}) {
        EXPECT_NE(saved.find(named), std::string::npos) << named << " in " << saved;
    }
    // A lone Save.pso means that the file was not set aside and that writing left nothing else
    // behind.
    EXPECT_EQ(SaveTest::FileNamesIn(folder.path()), std::vector<std::string>{"Save.pso"});
}

// 2147483647, where adding 1 to an int would overflow.
constexpr int most = std::numeric_limits<int>::max();

TEST(SavedProgress, CountersAtTheLimitStayThereThroughLandingsAndIntoTheNextSave) {
    const SaveTest::Bytes pristineFile = FirstStartSave();
    ASSERT_FALSE(pristineFile.empty());
    TestSupport::TemporaryFolder folder("full-counters");
    auto full = Decoded(pristineFile);
    full->General()->currentCoins = most;
    full->General()->pillarsReached = most;
    full->General()->perfectLandingsDone = most;
    full->General()->currentLevel = 1;
    WriteSave(folder.path(), *full);

    const auto expectFull = [](const SensibleDataGeneral& general, const char* when) {
        EXPECT_EQ(general.currentCoins, most) << when;
        EXPECT_EQ(general.pillarsReached, most) << when;
        EXPECT_EQ(general.perfectLandingsDone, most) << when;
    };
    Engine::LogCapture quiet;
    {
        GameHarness game(SavedLevelIn(folder.path()));
        ASSERT_TRUE(game.BootToGameplay());
        AutoplayBot bot(game.session().content());
        MatchSummary summary;
        // Goes on until two perfect and two normal landings are made: 5 landings with 4 perfect
        // ones leave 1 normal, so the loop continues. The frame limit ends a run that does not get
        // there.
        for (int frame = 0;
             frame < 6000 && !summary.over() &&
             (summary.perfectLandings() < 2 || summary.landings() - summary.perfectLandings() < 2);
             ++frame) {
            bot.BeforeFrame();
            game.Step();
        }
        game.Step(6);  // the last landing's counting is done
        // Without landings of both kinds the counters would have had no reason to move, and
        // staying at the limit would show nothing.
        EXPECT_GE(summary.perfectLandings(), 2);
        EXPECT_GE(summary.landings() - summary.perfectLandings(), 2) << "normal landings";
        expectFull(*game.progress().General(), "after the landings");
    }
    expectFull(*ProgressIn(folder.path())->General(), "in the next save");
}

}  // namespace
