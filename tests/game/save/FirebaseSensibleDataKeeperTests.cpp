/*
 * Checks how the saved progress is loaded, completed, refused and written over the life of a game.
 * Each GameStart stands for one run on a data folder, so a restart is a second GameStart on the
 * same folder. Creating the keeper makes the defaults live, ProcessDatabaseConnection matches them
 * with the file, and only after a match do pause, focus loss and quit write. A file that does not
 * read keeps the defaults live and blocks saving until ContinueWithDefaultProgress is called. The
 * tests look at the bytes on disk, the folder listing, the log and the live progress together.
 */
#include <chrono>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/platform/BinaryFormatter.hpp"
#include "engine/platform/FileSystem.hpp"
#include "game/save/SensibleDataFile.hpp"
#include "game/save/SensibleDataJson.hpp"
#include "tests/game/save/SaveTestSupport.hpp"

using Engine::Application;
using Engine::LogLevel;
using SaveTest::Bytes;
using SaveTest::BytesOf;
using SaveTest::Concat;
using SaveTest::FileNamesIn;
using SaveTest::GameStart;
using SaveTest::ReadBytes;
using SaveTest::TemporaryFolder;
using SaveTest::WriteBytes;

namespace {

const Bytes header = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// Wraps any text in a valid frame, so that a failure on reading it has to come from the JSON
// inside.
Bytes Framed(std::string_view text) {
    return Engine::BinaryFormatter::Serialize(text);
}

// Keeps the first bytes of a stream. The count must not exceed the stream's size, or the end
// iterator would lie past the data.
Bytes Cut(const Bytes& bytes, std::size_t kept) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
}

// Decodes the file from scratch without touching the live progress, so it shows what the next
// start would find.
int CoinsOnDisk(const std::filesystem::path& path) {
    return SensibleDataJson::Read(Engine::BinaryFormatter::DeserializeString(ReadBytes(path)))
        ->General()
        ->currentCoins;
}

// Ties the process-wide hook to a scope, so later saves in the same test, and in later tests, go
// through normally.
struct BeforeReplaceHook {
    explicit BeforeReplaceHook(std::function<void(const std::filesystem::path&)> hook) {
        Engine::FileSystem::SetBeforeReplaceHook(std::move(hook));
    }
    ~BeforeReplaceHook() { Engine::FileSystem::SetBeforeReplaceHook(nullptr); }
};

// One folder for each test, shared by all the game starts in it, which is what lets a second start
// find the first one's file.
class SaveKeeper : public ::testing::Test {
protected:
    TemporaryFolder folder;
};

TEST_F(SaveKeeper, CreationMakesTheDefaultObjectsTheLiveProgress) {
    GameStart game(folder.path());
    SensibleDataOnServerSettings& defaults = *game.defaults;
    FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();
    const auto& live = SensibleDataBaseClass::instanceData();
    ASSERT_NE(live, nullptr);
    // These compare pointers, not contents: the live progress shares the very objects of the
    // defaults, so a change to one is seen in the other.
    EXPECT_EQ(live->General(), defaults.general);
    EXPECT_EQ(live->CharacterCollection(), defaults.characterCollection);
    EXPECT_EQ(live->ChallengeCollection(), defaults.challengeCollection);
    EXPECT_EQ(live->WorldCollection(), defaults.worldCollection);
    EXPECT_EQ(live->UserFeedbackCollection(), defaults.userFeedbackCollection);
    EXPECT_EQ((*live->WorldCollection())[12]->worldIndex, 12);
    EXPECT_EQ(SensibleDataBaseClass::keeperGitMode(), SensibleDataKeeperGitMode::UnCommittedChanges);
    EXPECT_TRUE(SensibleDataBaseClass::OfflineMode());
    EXPECT_FALSE(keeper.isSyncroWithDatabase);
    EXPECT_FALSE(keeper.IsConnectedToDatabase());
    EXPECT_TRUE(FileNamesIn(folder.path()).empty()) << "creation writes nothing";
}

// Each case takes away one default and expects the failure to name it. The live progress must
// still be null afterwards, so creation has to check all of them before it publishes anything.
TEST_F(SaveKeeper, MissingDefaultsFailAtCreation) {
    const struct {
        const char* missing;
        // Takes the owning pointer by reference, so that the first case can drop the whole asset
        // and the others one field of it.
        void (*remove)(std::unique_ptr<SensibleDataOnServerSettings>&);
    } cases[] = {
        {"sensibleDataOnServerScriptable", [](auto& asset) { asset.reset(); }},
        {"general", [](auto& asset) { asset->general = nullptr; }},
        {"characterCollection", [](auto& asset) { asset->characterCollection = nullptr; }},
        {"worldCollection", [](auto& asset) { asset->worldCollection = nullptr; }},
        {"challengeCollection", [](auto& asset) { asset->challengeCollection = nullptr; }},
        {"userFeedbackCollection", [](auto& asset) { asset->userFeedbackCollection = nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        GameStart game(folder.path());
        c.remove(game.defaults);
        try {
            game.CreateKeeper();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "created without the defaults";
        } catch (const Engine::NullReferenceException& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.missing), std::string::npos) << failure.what();
        }
        EXPECT_EQ(SensibleDataBaseClass::instanceData(), nullptr);
    }
}

TEST_F(SaveKeeper, FirstStartWritesTheGoldenFileAndLogs) {
    GameStart game(folder.path(), SaveTest::FixedProgress());
    FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();
    EXPECT_TRUE(keeper.ProcessDatabaseConnection());
    EXPECT_TRUE(game.log.Contains(LogLevel::Info, "Saving Data Offline completed\n"));
    EXPECT_TRUE(keeper.isSyncroWithDatabase);
    EXPECT_EQ(SensibleDataBaseClass::keeperGitMode(), SensibleDataKeeperGitMode::CommitAndPush);
    // The prefix AF 06 is 0x2F + 6 * 128 = 815, the length of the JSON in bytes. With 17 + 5
    // before it and the end byte after, the file has 840 bytes.
    EXPECT_EQ(ReadBytes(folder.path() / "Save.pso"), Concat({header,
                                                             {0x06, 0x01, 0x00, 0x00, 0x00},
                                                             {0xAF, 0x06},
                                                             BytesOf(SaveTest::fixedProgressJson),
                                                             {0x0B}}));
    EXPECT_EQ(FileNamesIn(folder.path()), std::vector<std::string>{"Save.pso"});
}

TEST_F(SaveKeeper, SecondStartReadsTheFileAndPointsTheDefaultsAtIt) {
    {
        // The first game lives in its own block so that it is gone, with its keeper, before the
        // second one starts.
        GameStart first(folder.path());
        first.CreateKeeper().ProcessDatabaseConnection();
        SensibleData& progress = *SensibleDataBaseClass::instanceData();
        progress.General()->currentCoins = 777;
        progress.General()->systemLanguage = Engine::SystemLanguage::French;
        progress.General()->currentGameType = GameType::Endless;
        (*progress.WorldCollection())[12]->SetBought(true);
        progress.UpdateChallengeStatus(ChallengeType::PlayXLevels, true);
        Application::NotifyQuit();
        // The file written on the first connection is not in this count; the one save is the quit.
        ASSERT_EQ(first.SavesWritten(), 1u);
    }
    GameStart second(folder.path());
    // Held before loading, because loading points the defaults at the loaded objects and the
    // originals could not be compared any more.
    const auto defaultGeneral = second.defaults->general;
    const auto defaultChallenges = second.defaults->challengeCollection;
    FirebaseSensibleDataKeeper& keeper = second.CreateKeeper();
    EXPECT_TRUE(keeper.ProcessDatabaseConnection());
    EXPECT_TRUE(second.log.Contains(LogLevel::Info, "Retrieving Data Offline completed\n"));
    EXPECT_EQ(second.log.Count(LogLevel::Warning), 0u) << "a complete file needs no completion";

    const auto& loaded = SensibleDataBaseClass::instanceData();
    EXPECT_NE(loaded->General(), defaultGeneral);
    EXPECT_EQ(loaded->General()->currentCoins, 777);
    EXPECT_EQ(loaded->General()->systemLanguage, Engine::SystemLanguage::French);
    EXPECT_EQ(loaded->General()->currentGameType, GameType::Endless);
    EXPECT_TRUE((*loaded->WorldCollection())[12]->Bought());
    EXPECT_TRUE(loaded->ChallengeCollection()->at(ChallengeType::PlayXLevels));
    ASSERT_EQ(loaded->WorldCollection()->size(), 13u);
    // Each world's index must match its place in the list after loading, for all thirteen.
    for (int index = 0; index < 13; ++index) {
        EXPECT_EQ((*loaded->WorldCollection())[static_cast<std::size_t>(index)]->worldIndex, index);
    }
    // After loading, defaults and live progress share four of the five parts, again by pointer.
    // The challenges are the exception: the defaults keep their own map and the live progress has
    // a different one.
    EXPECT_EQ(second.defaults->general, loaded->General());
    EXPECT_EQ(second.defaults->worldCollection, loaded->WorldCollection());
    EXPECT_EQ(second.defaults->characterCollection, loaded->CharacterCollection());
    EXPECT_EQ(second.defaults->userFeedbackCollection, loaded->UserFeedbackCollection());
    EXPECT_EQ(second.defaults->challengeCollection, defaultChallenges)
        << "the challenges keep the default map";
    EXPECT_NE(loaded->ChallengeCollection(), defaultChallenges);
    EXPECT_EQ(SensibleDataBaseClass::keeperGitMode(), SensibleDataKeeperGitMode::CommitAndPush);

    // With the file gone, another read or write would leave a log entry or a new file. Neither
    // appears, so a repeated call returns true without going to the disk.
    std::filesystem::remove(second.SavePath());
    second.log.Clear();
    EXPECT_TRUE(keeper.ProcessDatabaseConnection()) << "matched once, matched for the run";
    EXPECT_TRUE(second.log.Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(second.SavePath()));
}

// Covers damage at each layer: the frame, the JSON text and the types of its values. For all of
// them the defaults stay live, the file keeps its bytes and its time, a copy is made beside it,
// and saving is refused.
TEST_F(SaveKeeper, DamagedFilesLeaveTheDefaultsLiveAndAreNeverWrittenOver) {
    const Bytes good = SensibleDataFile::Encode(*SaveTest::ProgressOf(*SaveTest::FixedProgress()));
    // The cut positions below rest on this layout: header up to 17, record type up to 18, object
    // id up to 22, two prefix bytes up to 24, text up to 839, then the end byte. If the fixed
    // progress changes size, check them again.
    ASSERT_EQ(good.size(), 840u);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"cut inside the header", Cut(good, 9)},
        {"cut after the header", Cut(good, 17)},
        {"cut after the record type", Cut(good, 18)},
        {"cut after the object id", Cut(good, 22)},
        {"cut inside the length prefix", Cut(good, 23)},
        {"cut after the length prefix", Cut(good, 24)},
        {"cut mid-string", Cut(good, 400)},
        {"without the message end", Cut(good, 839)},
        {"a message end where the string should be", Concat({header, {0x0B}})},
        {"a class record", Concat({header, {0x05, 0x01, 0x00, 0x00, 0x00}, {0x0B}})},
        {"unframed JSON", BytesOf(SaveTest::fixedProgressJson)},
        {"JSON that is an array", Framed("[1,2,3]")},
        {"JSON that is null", Framed("null")},
        {"JSON cut short", Framed(R"({"General":{"CurrentCoins":)")},
        {"coins as text", Framed(R"({"General":{"CurrentCoins":"x"}})")},
        {"characters as an object", Framed(R"({"CharacterCollection":{}})")},
        {"an unknown challenge", Framed(R"({"ChallengeCollection":{"WinTheLottery":true}})")},
    };
    // A day in the past, so that even a rewrite with the same bytes would show as a newer time.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, since a copy left by an earlier case would change the name the
        // next copy gets.
        TemporaryFolder data;
        GameStart game(data.path());
        const std::filesystem::path file = game.SavePath();
        WriteBytes(file, c.bytes);
        std::filesystem::last_write_time(file, past);
        FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();

        EXPECT_FALSE(keeper.ProcessDatabaseConnection());
        // The failed state lasts across calls, yet the warning count below must stay at one, so
        // the repeat has to be silent.
        EXPECT_FALSE(keeper.ProcessDatabaseConnection()) << "a second attempt fails alike";
        EXPECT_FALSE(keeper.isSyncroWithDatabase);
        EXPECT_EQ(SensibleDataBaseClass::keeperGitMode(), SensibleDataKeeperGitMode::UnCommittedChanges);
        EXPECT_EQ(SensibleDataBaseClass::instanceData()->General(), game.defaults->general)
            << "the defaults stay live";
        EXPECT_TRUE(game.log.ContainsPart(LogLevel::Warning, "Save.pso could not be read ("));
        EXPECT_EQ(game.log.Count(LogLevel::Warning), 1u) << "the failure is reported once";

        // Two different moments that would normally save; both must be refused while the file is
        // unreadable.
        Application::NotifyPause(true);
        Application::NotifyFocus(false);
        EXPECT_EQ(game.SavesWritten(), 0u);
        EXPECT_TRUE(
            game.log.Contains(LogLevel::Warning,
                              "Game Session not saved: Save.pso could not be read and is left untouched "
                              "until the game goes on with the default progress\n"));

        EXPECT_EQ(ReadBytes(file), c.bytes) << "the unreadable file is untouched";
        EXPECT_EQ(std::filesystem::last_write_time(file), past);
        // An assertion and not an expectation, because the next line dereferences the optional.
        ASSERT_EQ(keeper.UnreadableFileCopy(), data.path() / "Save.pso.unreadable");
        EXPECT_EQ(ReadBytes(*keeper.UnreadableFileCopy()), c.bytes);
        EXPECT_EQ(FileNamesIn(data.path()), (std::vector<std::string>{"Save.pso", "Save.pso.unreadable"}));
    }
}

TEST_F(SaveKeeper, GoingOnWithTheDefaultsSavesThemAndKeepsTheCopy) {
    GameStart game(folder.path());
    const Bytes damaged = Framed(R"({"General":{"CurrentCoins":"x"}})");
    WriteBytes(game.SavePath(), damaged);
    FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();
    // Several failed attempts with frames between them, as when a game keeps asking, must not use
    // up or change the later choice to go on.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(keeper.ProcessDatabaseConnection());
        game.runtime.Step();
    }
    // This is the step that lifts the block: from here the keeper counts as matched, and the next
    // pause may replace the damaged file.
    keeper.ContinueWithDefaultProgress();
    const std::filesystem::path copy = folder.path() / "Save.pso.unreadable";
    EXPECT_TRUE(game.log.Contains(
        LogLevel::Warning,
        "Going on with the default progress; the unreadable save file is kept as " + copy.string() + "\n"));
    EXPECT_TRUE(keeper.isSyncroWithDatabase);
    EXPECT_TRUE(keeper.ProcessDatabaseConnection());
    EXPECT_EQ(SensibleDataBaseClass::keeperGitMode(), SensibleDataKeeperGitMode::CommitAndPush);

    SensibleDataBaseClass::instanceData()->General()->currentCoins = 321;
    Application::NotifyPause(true);
    EXPECT_EQ(game.SavesWritten(), 1u);
    EXPECT_EQ(CoinsOnDisk(game.SavePath()), 321);
    // The save replaced the damaged file, so this copy is now the one place where the player's old
    // bytes remain.
    EXPECT_EQ(ReadBytes(copy), damaged);
}

TEST_F(SaveKeeper, EarlierCopiesAreNeverOverwrittenAndAnIdenticalOneIsReused) {
    const std::filesystem::path older = folder.path() / "Save.pso.unreadable";
    const Bytes olderBytes = BytesOf("a copy from another day");
    WriteBytes(older, olderBytes);
    // The framed text is 26 bytes long, so keeping 10 cuts it inside the header.
    const Bytes damaged = Cut(Framed("{}"), 10);
    WriteBytes(folder.path() / "Save.pso", damaged);
    // The first start finds the plain name taken by other bytes and writes -2. The second finds -2
    // with the same bytes and uses it again, so restarting with the same damaged file does not
    // pile up copies.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        GameStart game(folder.path());
        FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();
        EXPECT_FALSE(keeper.ProcessDatabaseConnection());
        EXPECT_EQ(keeper.UnreadableFileCopy(), folder.path() / "Save.pso.unreadable-2");
        EXPECT_EQ(ReadBytes(older), olderBytes);
        EXPECT_EQ(FileNamesIn(folder.path()),
                  (std::vector<std::string>{"Save.pso", "Save.pso.unreadable", "Save.pso.unreadable-2"}));
    }
}

TEST_F(SaveKeeper, AFileThatCannotEvenBeReadIsMovedAsideWhenTheGameGoesOn) {
    GameStart game(folder.path());
    // A folder under the save file's name exists but cannot be read as a file, which stands for a
    // failure with no contents to copy.
    std::filesystem::create_directory(game.SavePath());
    WriteBytes(game.SavePath() / "inside", BytesOf("kept"));
    FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();
    EXPECT_FALSE(keeper.ProcessDatabaseConnection());
    EXPECT_FALSE(keeper.UnreadableFileCopy().has_value()) << "there are no bytes to copy";
    Application::NotifyPause(true);
    EXPECT_EQ(game.SavesWritten(), 0u);

    // With no copy made beforehand, the thing itself is moved to the unreadable name, contents
    // included. That also frees the save path for the next write.
    keeper.ContinueWithDefaultProgress();
    const std::filesystem::path aside = folder.path() / "Save.pso.unreadable";
    EXPECT_EQ(keeper.UnreadableFileCopy(), aside);
    EXPECT_EQ(ReadBytes(aside / "inside"), BytesOf("kept"));
    Application::NotifyPause(true);
    EXPECT_EQ(game.SavesWritten(), 1u);
    // 100 is the coin count of the default progress, so the file now holds the defaults.
    EXPECT_EQ(CoinsOnDisk(game.SavePath()), 100);
}

// The file is valid but short: two characters, ten worlds, five levels in the first world, and no
// challenges or feedback flags. What it holds must win over the defaults, and the gaps are filled
// from them.
TEST_F(SaveKeeper, AnOldFileIsCompletedFromTheDefaultsKeepingWhatItHolds) {
    GameStart game(folder.path());
    std::string worlds = R"([{"Bought":true,"LevelCollection":[3,3,2,1,0]})";
    // Adds nine worlds to the one above, which makes ten of the thirteen.
    for (int index = 1; index < 10; ++index) {
        worlds += R"(,{"Bought":false,"LevelCollection":[0,0,0,0,0,0,0,0]})";
    }
    worlds += "]";
    WriteBytes(game.SavePath(),
               Framed(R"({"General":{"CurrentVersion":0,"CurrentCoins":42,"SystemLanguage":"French"},)"
                      R"("CharacterCollection":[true,true],"WorldCollection":)" +
                      worlds + "}"));
    FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();
    ASSERT_TRUE(keeper.ProcessDatabaseConnection());
    EXPECT_TRUE(game.log.Contains(LogLevel::Info, "Retrieving Data Offline completed\n"));
    // The warning names the first eight missing values and sums up the rest, 20 - 8 = 12, as the
    // next check expects.
    EXPECT_TRUE(game.log.ContainsPart(LogLevel::Warning,
                                      "Save.pso lacked 20 values, taken from the default progress: "
                                      "General.MatchesCompleted, General.RevivesUsed,"));
    EXPECT_TRUE(game.log.ContainsPart(LogLevel::Warning, " and 12 more\n"));

    const SensibleData& loaded = *SensibleDataBaseClass::instanceData();
    EXPECT_EQ(loaded.General()->currentCoins, 42);
    EXPECT_EQ(loaded.General()->currentVersion, 0);
    EXPECT_EQ(loaded.General()->systemLanguage, Engine::SystemLanguage::French);
    EXPECT_EQ(*loaded.CharacterCollection(), (CharacterFlagList{true, true, false}));
    ASSERT_EQ(loaded.WorldCollection()->size(), 13u);
    // The five stored records keep their places, and three zeros from the defaults bring the list
    // to eight.
    EXPECT_EQ(*(*loaded.WorldCollection())[0]->LevelCollection(), (LevelRecordList{3, 3, 2, 1, 0, 0, 0, 0}));
    EXPECT_EQ((*loaded.WorldCollection())[12]->worldIndex, 12);
    EXPECT_EQ(loaded.ChallengeCollection()->size(), 7u);
    EXPECT_EQ(*loaded.UserFeedbackCollection(), *game.defaults->userFeedbackCollection);

    keeper.SaveData();
    const auto saved =
        SensibleDataJson::Read(Engine::BinaryFormatter::DeserializeString(ReadBytes(game.SavePath())));
    // Compared as JSON text because the parts are held by pointer, and two separate objects would
    // differ even with equal contents.
    EXPECT_EQ(SensibleDataJson::Write(*saved), SensibleDataJson::Write(loaded))
        << "the next save is complete";
}

TEST_F(SaveKeeper, FocusLossAndPauseSaveWhileRegainingAndResumingDoNot) {
    GameStart game(folder.path());
    FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();
    ASSERT_TRUE(keeper.ProcessDatabaseConnection());
    SensibleDataBaseClass::instanceData()->General()->currentCoins = 5;

    const struct {
        const char* moment;
        void (*notify)();
        // A running total, not a count for each moment: regaining focus and resuming leave it at
        // 2, and quitting makes it 3.
        std::size_t savesAfter;
    } moments[] = {
        {"focus lost", [] { Application::NotifyFocus(false); }, 1},
        {"paused", [] { Application::NotifyPause(true); }, 2},
        {"focus regained", [] { Application::NotifyFocus(true); }, 2},
        {"resumed", [] { Application::NotifyPause(false); }, 2},
        {"quit", [] { Application::NotifyQuit(); }, 3},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.moment);
        m.notify();
        EXPECT_EQ(game.SavesWritten(), m.savesAfter);
    }
    EXPECT_EQ(CoinsOnDisk(game.SavePath()), 5);
    EXPECT_EQ(FileNamesIn(folder.path()), std::vector<std::string>{"Save.pso"});
}

TEST_F(SaveKeeper, ACrashBetweenTheTemporaryWriteAndTheRenameKeepsTheOldFileUntilTheNextStart) {
    {
        GameStart game(folder.path());
        FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();
        ASSERT_TRUE(keeper.ProcessDatabaseConnection());
        const Bytes before = ReadBytes(game.SavePath());

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Changes the child's copy of memory only, so 999 can reach the parent's side through
            // the disk and in no other way.
            SensibleDataBaseClass::instanceData()->General()->currentCoins = 999;
            // Ends the child once the temporary file is complete but before the rename, without
            // any clean-up.
            Engine::FileSystem::SetBeforeReplaceHook([](const std::filesystem::path&) { ::_exit(0); });
            keeper.SaveData();
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Status 0 comes from the hook; 1 would mean that the save ran to its end.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(ReadBytes(game.SavePath()), before);
        EXPECT_EQ(FileNamesIn(folder.path()).size(), 2u) << "the crash left its temporary file behind";

        SensibleDataBaseClass::instanceData()->General()->currentCoins = 555;
        {
            // Now a save that fails without a crash. Its temporary file is removed when the
            // exception passes, so the crashed child's file is still the one left over.
            const BeforeReplaceHook failing(
                [](const std::filesystem::path&) { throw std::runtime_error("no space"); });
            // A failed save is reported and the game goes on.
            Engine::LogCapture log;
            Application::NotifyPause(true);
            EXPECT_TRUE(log.ContainsPart(Engine::LogLevel::Error, "no space"));
        }
        EXPECT_EQ(ReadBytes(game.SavePath()), before);
        EXPECT_EQ(SensibleDataBaseClass::instanceData()->General()->currentCoins, 555)
            << "memory is unaffected";
    }
    // The crashed save was whole on disk: the next start puts it in place.
    GameStart next(folder.path());
    ASSERT_TRUE(next.CreateKeeper().ProcessDatabaseConnection());
    // The value is 999 and not 555: the child's file was complete and was put in place, while the
    // parent's later amount stayed in memory when its save failed.
    EXPECT_EQ(SensibleDataBaseClass::instanceData()->General()->currentCoins, 999);
    EXPECT_EQ(FileNamesIn(folder.path()), std::vector<std::string>{"Save.pso"});
}

TEST_F(SaveKeeper, NothingIsWrittenOverAFileBeforeItIsRead) {
    {
        GameStart first(folder.path());
        first.CreateKeeper().ProcessDatabaseConnection();
        SensibleDataBaseClass::instanceData()->General()->currentCoins = 64;
        Application::NotifyQuit();
    }
    const Bytes saved = ReadBytes(folder.path() / "Save.pso");
    GameStart second(folder.path());
    FirebaseSensibleDataKeeper& keeper = second.CreateKeeper();
    // The keeper exists but has not tried to read the file, so the live progress is still the
    // defaults. Saving now would replace 64 coins with them.
    Application::NotifyFocus(false);
    EXPECT_EQ(second.SavesWritten(), 0u);
    EXPECT_TRUE(second.log.Contains(LogLevel::Warning,
                                    "Game Session not saved: the save file has not been read yet\n"));
    EXPECT_EQ(ReadBytes(second.SavePath()), saved);

    // Asking to go on before any attempt must not skip a good file: it is read first, and the
    // defaults are dropped because the read succeeds.
    keeper.ContinueWithDefaultProgress();
    EXPECT_TRUE(second.log.Contains(LogLevel::Info, "Retrieving Data Offline completed\n"))
        << "going on without an attempt reads the file first";
    EXPECT_FALSE(second.log.ContainsPart(LogLevel::Warning, "Going on with the default progress"));
    EXPECT_EQ(SensibleDataBaseClass::instanceData()->General()->currentCoins, 64);
}

TEST_F(SaveKeeper, ARejectedSecondKeeperLeavesTheLiveProgressAlone) {
    GameStart game(folder.path());
    game.CreateKeeper().ProcessDatabaseConnection();
    // A copy of the pointer, not a reference. A reference would follow a replaced instance, and
    // the comparison below would then hold whatever happened.
    const auto live = SensibleDataBaseClass::instanceData();
    auto otherDefaults = SaveTest::DefaultProgress();
    // Given defaults of its own, so if the second keeper did publish them, the live pointer would
    // change and the test would notice.
    Engine::GameObject::Create("Second Keeper").AddComponent<FirebaseSensibleDataKeeper>(otherDefaults.get());
    EXPECT_TRUE(game.log.Contains(
        LogLevel::Error, "More than one singleton object of type FirebaseSensibleDataKeeper exists."));
    EXPECT_EQ(SensibleDataBaseClass::instanceData(), live);
    EXPECT_EQ(SensibleDataBaseClass::keeperGitMode(), SensibleDataKeeperGitMode::CommitAndPush);
}

}  // namespace
