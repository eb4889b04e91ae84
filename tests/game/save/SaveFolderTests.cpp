/*
 * Checks how the game's save file survives interrupted writes, a second running copy, unwritable
 * folders and symbolic links. Most tests lay files into a temporary folder, build a GameStart on
 * it, create a keeper and call ProcessDatabaseConnection, then compare the live coins, the
 * captured log and the names left in the folder. The coin count is the marker that tells which
 * save was loaded. Live progress is reached through a static accessor, and a GameStart keeps its
 * data folder locked while it lives, so two starts on one folder must follow each other.
 */
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/platform/BinaryFormatter.hpp"
#include "engine/platform/FolderLock.hpp"
#include "game/save/SensibleDataFile.hpp"
#include "game/save/SensibleDataJson.hpp"
#include "tests/game/save/SaveTestSupport.hpp"

using Engine::Application;
using Engine::LogLevel;
using SaveTest::Bytes;
using SaveTest::FileNamesIn;
using SaveTest::GameStart;
using SaveTest::ReadBytes;
using SaveTest::TemporaryFolder;
using SaveTest::WriteBytes;

namespace {

using Clock = std::filesystem::file_time_type::clock;

// Builds the encoded bytes of default progress that differs only in its coins, so a test can tell
// from the loaded count which file won.
Bytes SaveWithCoins(int coins) {
    const auto asset = SaveTest::DefaultProgress();
    asset->general->currentCoins = coins;
    return SensibleDataFile::Encode(*SaveTest::ProgressOf(*asset));
}

// Keeps the first half of the bytes, rounded down: 101 bytes become 50. This stands for a write
// that stopped partway.
Bytes Torn(const Bytes& bytes) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
}

int LiveCoins() {
    return SensibleDataBaseClass::instanceData()->General()->currentCoins;
}

// Matches the marker anywhere in a name, which is looser than the rule the game applies:
// "Save.pso.tmp-notes" would count here. That is enough for the kill test, where only the game
// writes into the folder.
std::vector<std::string> TemporaryNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::string& name : FileNamesIn(folder)) {
        if (name.find(".tmp-") != std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

// A file placed beside the save before the start. Its age is added to the save's own write time,
// so 60 seconds means newer, and zero gives both files exactly the same time.
struct Leftover {
    const char* name;
    Bytes bytes;
    // Written this long after Save.pso (negative: before it).
    std::chrono::seconds age;
};

TEST(SaveLeftovers, AStartSettlesWhatInterruptedSavesLeftByWhatTheyHold) {
    const Bytes saved = SaveWithCoins(100);
    const Bytes later = SaveWithCoins(500);
    const Bytes latest = SaveWithCoins(700);
    const std::chrono::seconds none{0};
    // One row per situation: what lies in the folder before the start, then the coins and file
    // names expected after it. No saveFile means Save.pso is absent. The files must be listed in
    // the order FileNamesIn returns them, because the vectors are compared element by element.
    const struct {
        const char* situation;
        std::optional<Bytes> saveFile;
        std::vector<Leftover> leftovers;
        int coins;
        std::vector<std::string> files;
    } cases[] = {
        {"whole and newer: adopted",
         saved,
         {{"Save.pso.tmp-41-0", later, std::chrono::seconds(60)}},
         500,
         {"Save.pso"}},
        {"whole and written in the same clock tick: adopted",
         saved,
         {{"Save.pso.tmp-41-3", later, none}},
         500,
         {"Save.pso"}},
        {"whole and older: removed",
         saved,
         {{"Save.pso.tmp-41-0", later, std::chrono::seconds(-60)}},
         100,
         {"Save.pso"}},
        {"torn: removed",
         saved,
         {{"Save.pso.tmp-41-0", Torn(later), std::chrono::seconds(60)}},
         100,
         {"Save.pso"}},
        {"empty: removed", saved, {{"Save.pso.tmp-41-0", {}, std::chrono::seconds(60)}}, 100, {"Save.pso"}},
        {"whole, and no save file yet: adopted",
         std::nullopt,
         {{"Save.pso.tmp-7-0", later, none}},
         500,
         {"Save.pso"}},
        {"whole beside a torn save file: adopted, the torn one kept",
         Torn(saved),
         {{"Save.pso.tmp-41-0", later, std::chrono::seconds(-60)}},
         500,
         {"Save.pso", "Save.pso.unreadable"}},
        {"two whole and newer: the newest adopted, the other removed",
         saved,
         {{"Save.pso.tmp-41-0", later, std::chrono::seconds(60)},
          {"Save.pso.tmp-52-0", latest, std::chrono::seconds(120)},
          {"Save.pso.tmp-52-1", Torn(latest), std::chrono::seconds(130)}},
         700,
         {"Save.pso"}},
        {"names that only look like leftovers: left alone",
         saved,
         {{"Save.pso.tmp-notes", later, std::chrono::seconds(60)},
          {"Save.pso.tmp-41-", later, std::chrono::seconds(60)},
          {"Other.pso.tmp-41-0", later, std::chrono::seconds(60)}},
         100,
         {"Other.pso.tmp-41-0", "Save.pso", "Save.pso.tmp-41-", "Save.pso.tmp-notes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        TemporaryFolder data;
        const std::filesystem::path file = data.path() / "Save.pso";
        // An hour back leaves room for the ages: even the leftover written 130 seconds after the
        // save still has a time in the past.
        const auto savedAt = Clock::now() - std::chrono::hours(1);
        if (c.saveFile) {
            WriteBytes(file, *c.saveFile);
            std::filesystem::last_write_time(file, savedAt);
        }
        for (const Leftover& leftover : c.leftovers) {
            WriteBytes(data.path() / leftover.name, leftover.bytes);
            // The time is set after the bytes are written, since writing would move it to now. In
            // the row with two whole leftovers, the one at 120 seconds wins with 700 coins; the
            // torn one at 130 is newer still but does not count.
            std::filesystem::last_write_time(data.path() / leftover.name, savedAt + leftover.age);
        }

        // Declared after the folder, so it is destroyed first and has let go of the files before
        // they are removed.
        GameStart game(data.path());
        FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();
        ASSERT_TRUE(keeper.ProcessDatabaseConnection());
        EXPECT_EQ(LiveCoins(), c.coins);
        EXPECT_EQ(FileNamesIn(data.path()), c.files);
        // Only the torn save row expects exactly two files, so the size picks it out. The damaged
        // bytes must survive unchanged under the new name.
        if (c.saveFile && c.files.size() == 2) {
            EXPECT_EQ(ReadBytes(data.path() / "Save.pso.unreadable"), *c.saveFile);
        }
    }
}

TEST(SaveLeftovers, ASecondCopyOnALockedFolderTouchesNothingAndSavesNothing) {
    TemporaryFolder data;
    const std::filesystem::path file = data.path() / "Save.pso";
    const Bytes saved = SaveWithCoins(100);
    WriteBytes(file, saved);
    // The running copy's save under way.
    const std::filesystem::path underWay = data.path() / "Save.pso.tmp-41-0";
    WriteBytes(underWay, Torn(SaveWithCoins(500)));
    // Stands in for the other copy. The lock also refuses a second holder inside one process, so
    // no child process is needed here.
    const Engine::FolderLock runningCopy(data.path());
    ASSERT_TRUE(runningCopy.IsHeld());

    GameStart game(data.path());
    FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();
    // A locked folder does not fail the connection: the player goes on with the progress read from
    // disk, and only saving is off.
    EXPECT_TRUE(keeper.ProcessDatabaseConnection());
    EXPECT_EQ(LiveCoins(), 100) << "the running copy's progress is read";
    EXPECT_TRUE(
        game.log.Contains(LogLevel::Warning,
                          "Progress will not be kept: another copy of the game is running on the data "
                          "folder " +
                              data.path().string() + ", and its progress is not overwritten\n"));
    // Changes the progress so that there is something to save, then sends the focus, pause and
    // quit notifications. None of them may write, and none may add a second warning.
    SensibleDataBaseClass::instanceData()->General()->currentCoins = 900;
    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    Application::NotifyQuit();
    EXPECT_EQ(game.SavesWritten(), 0u);
    EXPECT_EQ(game.log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(game.log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(ReadBytes(file), saved);
    EXPECT_EQ(FileNamesIn(data.path()), (std::vector<std::string>{"Save.pso", "Save.pso.tmp-41-0"}))
        << "the running copy's temporary file is kept";
}

TEST(SaveLeftovers, TheLockEndsWithTheCopyThatHeldIt) {
    TemporaryFolder data;
    {
        GameStart first(data.path());
        ASSERT_TRUE(first.CreateKeeper().ProcessDatabaseConnection());
        // The temporary lock lasts only for this statement. It must be refused, as the first copy
        // still holds the folder.
        EXPECT_FALSE(Engine::FolderLock(data.path()).IsHeld()) << "held while the copy runs";
    }
    // The first copy went out of scope with the block above. This probe gives the lock back at the
    // end of the statement, so the second start finds the folder free.
    EXPECT_TRUE(Engine::FolderLock(data.path()).IsHeld());
    GameStart second(data.path());
    ASSERT_TRUE(second.CreateKeeper().ProcessDatabaseConnection());
    SensibleDataBaseClass::instanceData()->General()->currentCoins = 321;
    Application::NotifyQuit();
    EXPECT_EQ(second.SavesWritten(), 1u);
    EXPECT_EQ(second.log.Count(LogLevel::Warning), 0u);
}

// An int is far below the size up to which a pipe write is atomic, so the reader never sees half a
// number. The child leaves with _exit, which skips the exit handlers and stream flushing it
// inherited from the test process.
void Report(int pipe, int coins) {
    if (::write(pipe, &coins, sizeof coins) != static_cast<ssize_t>(sizeof coins)) {
        ::_exit(3);
    }
}

// A copy of the game that saves ever higher coins until it is killed; it reports the coins of
// the file it read and of every save that returned.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, int pipe) {
    // An exception must not unwind out of the forked child into the test runner it was copied
    // from, so everything is caught and turned into an exit code.
    try {
        GameStart game(folder);
        FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();
        if (!keeper.ProcessDatabaseConnection()) {
            ::_exit(2);
        }
        SensibleDataGeneral& general = *SensibleDataBaseClass::instanceData()->General();
        // The first report carries the loaded coins and tells the parent that startup is over and
        // saving begins.
        Report(pipe, general.currentCoins);
        for (;;) {
            ++general.currentCoins;
            // The report comes after the save has returned, so a reported number is always a
            // completed save. A kill between the two leaves a file one coin ahead of the last
            // report.
            keeper.SaveData();
            // Keeps the captured log from growing with every turn of the endless loop.
            game.log.Clear();
            Report(pipe, general.currentCoins);
        }
    } catch (...) {
        ::_exit(4);
    }
}

TEST(SaveLeftovers, RandomKillsDuringSavesLeaveNoTemporaryFileAndLoseNoCompletedSave) {
    const char* asked = std::getenv("PILLARHOP_SAVE_KILLS");
    // Unset means 200 rounds. Text that does not start with a number becomes 0, and then the loop
    // below does not run.
    const int rounds = asked != nullptr ? std::atoi(asked) : 200;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Both ends are included: the kill comes between 0 and 3 milliseconds after the child's first
    // report, so that it can land at any step of a save.
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 3000);
    // Shared by all rounds, so each child continues from the coins the round before left behind.
    TemporaryFolder data;
    int leftBehind = 0;
    int adopted = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        // The GameStart of the previous round has been destroyed by now, so the child can take the
        // folder lock.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            // Never returns, so the child cannot run on into the parent's half of the test.
            SaveUntilKilled(data.path(), reports[1]);
        }
        ::close(reports[1]);
        int completed = 0;
        // Blocks until the child has loaded its save, so the delay is counted from the start of
        // saving and not from the fork. The value read is also the lower bound if no save
        // completes.
        ASSERT_EQ(::read(reports[0], &completed, sizeof completed), static_cast<ssize_t>(sizeof completed))
            << "the child did not start";
        ::usleep(static_cast<useconds_t>(killAfterMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting first means the child can write nothing more, neither to the folder nor to the
        // pipe, before both are examined.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that ended by itself, with one of its exit codes, would not have tested an
        // interrupted save.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        // Drains the reports and keeps the last. The loop ends at end of file, which comes only
        // because the parent closed its own write end and the child is dead.
        for (int coins = 0; ::read(reports[0], &coins, sizeof coins) == static_cast<ssize_t>(sizeof coins);) {
            completed = coins;
        }
        ::close(reports[0]);
        // Counted before the start below, which clears such files away.
        leftBehind += !TemporaryNamesIn(data.path()).empty();

        GameStart game(data.path());
        ASSERT_TRUE(game.CreateKeeper().ProcessDatabaseConnection());
        // If the last report was 42, the file may hold 42, or 43 when the kill came after the next
        // save was in place or when the start adopted its temporary file.
        const int coins = LiveCoins();
        ASSERT_GE(coins, completed) << "a completed save was lost";
        ASSERT_LE(coins, completed + 1) << "only the save under way may be added";
        adopted += game.log.ContainsPart(LogLevel::Info, "completed the save interrupted before its rename");
        ASSERT_EQ(FileNamesIn(data.path()), std::vector<std::string>{"Save.pso"});
        EXPECT_EQ(game.log.Count(LogLevel::Warning), 0u);
    }
    // Where the kills land is random, so the totals show how often a run really hit a save
    // halfway.
    std::cout << rounds << " kills during saves: " << leftBehind << " left a temporary file, " << adopted
              << " of them held a save that the next start completed; none was left after the start\n";
}

// Each way a data folder can be unwritable, made in a fresh temporary folder.
struct UnwritableFolder {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    // Makes the situation under scratch; answers the data folder and what the system says of it.
    std::filesystem::path (*make)(const std::filesystem::path& scratch);
    // The system's own error text, expected word for word between the parentheses of the warning.
    const char* reason;
    // Permission bits do not stop root, so a case that rests on them proves nothing there and is
    // skipped.
    bool rootWritesAnyway;
};

const UnwritableFolder unwritableFolders[] = {
    {"ReadOnlyFolder",
     [](const std::filesystem::path& scratch) {
         const std::filesystem::path folder = scratch / "PillarHop";
         std::filesystem::create_directory(folder);
         // Without the write bit the folder can still be listed and entered, but no file can be
         // created in it.
         std::filesystem::permissions(
             folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         return folder;
     },
     "Permission denied", true},
    {"FileNamedAsTheFolder",
     [](const std::filesystem::path& scratch) {
         const std::filesystem::path folder = scratch / "PillarHop";
         WriteBytes(folder, SaveTest::BytesOf("not a folder"));
         return folder;
     },
     "Not a directory", false},
    {"FolderUnderAFile",
     [](const std::filesystem::path& scratch) {
         // The parent of the data folder is a regular file, so the folder does not exist and
         // cannot be created either.
         WriteBytes(scratch / "Veltran", SaveTest::BytesOf("not a folder"));
         return scratch / "Veltran" / "PillarHop";
     },
     "Not a directory", false},
};

class UnwritableDataFolder : public ::testing::TestWithParam<UnwritableFolder> {
protected:
    // Runs before the fixture's members are destroyed, so the scratch folder is still there. The
    // path does not exist in the case of a folder under a file or after a skip, and the error code
    // overload keeps that from throwing.
    void TearDown() override {
        // Lets the scratch folder be removed after the read-only case.
        std::error_code ignored;
        std::filesystem::permissions(scratch.path() / "PillarHop", std::filesystem::perms::owner_all,
                                     ignored);
    }
    TemporaryFolder scratch;
};

TEST_P(UnwritableDataFolder, IsNamedWithItsReasonAtOnceAndTheRunGoesOnSavingNothing) {
    const UnwritableFolder& situation = GetParam();
    if (situation.rootWritesAnyway && ::geteuid() == 0) {
        GTEST_SKIP() << "root writes into a read-only folder, so there is nothing to refuse";
    }
    const std::filesystem::path folder = situation.make(scratch.path());
    // Taken after the situation is made, so the obstacle itself is part of the list that must stay
    // the same.
    const std::vector<std::string> before = FileNamesIn(scratch.path());
    GameStart game(folder);
    FirebaseSensibleDataKeeper& keeper = game.CreateKeeper();
    EXPECT_TRUE(keeper.ProcessDatabaseConnection()) << "the first attempt goes on";
    EXPECT_TRUE(game.log.Contains(LogLevel::Warning, "Progress will not be kept: the data folder " +
                                                         folder.string() + " cannot be written (" +
                                                         situation.reason + ")\n"));
    // The folder's state must not be reported a second time as a damaged save file.
    EXPECT_FALSE(game.log.ContainsPart(LogLevel::Warning, "could not be read"));
    SensibleDataBaseClass::instanceData()->General()->currentCoins = 900;
    Application::NotifyPause(true);
    Application::NotifyQuit();
    EXPECT_EQ(game.SavesWritten(), 0u);
    EXPECT_EQ(game.log.Count(LogLevel::Warning), 1u) << "said once";
    EXPECT_EQ(game.log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(FileNamesIn(scratch.path()), before);
}

INSTANTIATE_TEST_SUITE_P(SaveFolder, UnwritableDataFolder, ::testing::ValuesIn(unwritableFolders),
                         [](const auto& test) { return std::string(test.param.name); });

// Replacing the link itself by a rename would leave a plain file in the data folder and cut it off
// from the target. Saves and leftovers therefore have to be handled beside the target.
TEST(SaveFolder, ASaveFileThatIsALinkIsWrittenThroughBothWays) {
    TemporaryFolder data;
    TemporaryFolder synced("synced");
    const std::filesystem::path link = data.path() / "Save.pso";
    const std::filesystem::path target = synced.path() / "Pillar Hop.pso";
    std::filesystem::create_symlink(target, link);
    {
        GameStart first(data.path());
        ASSERT_TRUE(first.CreateKeeper().ProcessDatabaseConnection())
            << "a dangling link: the target is made";
        SensibleDataBaseClass::instanceData()->General()->currentCoins = 640;
        Application::NotifyQuit();
        EXPECT_EQ(first.SavesWritten(), 1u);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), target);
    EXPECT_EQ(FileNamesIn(data.path()), std::vector<std::string>{"Save.pso"});
    EXPECT_EQ(FileNamesIn(synced.path()), std::vector<std::string>{"Pillar Hop.pso"});

    // An interrupted save beside the target is settled there.
    WriteBytes(synced.path() / "Pillar Hop.pso.tmp-41-0", SaveWithCoins(650));
    // The leftover was written after the first copy's save, so its 650 coins replace the 640 in
    // the target.
    GameStart second(data.path());
    ASSERT_TRUE(second.CreateKeeper().ProcessDatabaseConnection());
    EXPECT_EQ(LiveCoins(), 650);
    EXPECT_EQ(FileNamesIn(synced.path()), std::vector<std::string>{"Pillar Hop.pso"});
    SensibleDataBaseClass::instanceData()->General()->currentCoins = 660;
    Application::NotifyPause(true);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // Decodes the target from disk, because the live coins would read 660 even if the pause had
    // saved nothing.
    EXPECT_EQ(SensibleDataJson::Read(Engine::BinaryFormatter::DeserializeString(ReadBytes(target)))
                  ->General()
                  ->currentCoins,
              660);
}

}  // namespace
