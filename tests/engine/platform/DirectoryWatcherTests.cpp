/*
 * Changes files in a temporary folder and checks when a watcher reports them and under which
 * paths. The time is a number handed to Poll, so the quiet period passes without sleeping, while
 * the file changes themselves are real. A Poll that sees a change starts or restarts the quiet
 * period, and a later one past its end returns true, after which changed() holds the paths.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/platform/DirectoryWatcher.hpp"
#include "tests/support/TemporaryFolder.hpp"

using Engine::DirectoryWatcher;

namespace {

// Seconds without a new change before a burst is reported.
constexpr double Quiet = 0.15;

void Write(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed before the next Poll.
    std::ofstream(file) << text;
}

bool Names(const DirectoryWatcher& watcher, const std::filesystem::path& path) {
    // Compares whole paths, so the caller passes the watched folder's path joined with the file's.
    const auto& changed = watcher.changed();
    return std::find(changed.begin(), changed.end(), path) != changed.end();
}

class DirectoryWatcherTest : public ::testing::Test {
protected:
    TestSupport::TemporaryFolder folder_{"watcher"};
};

TEST_F(DirectoryWatcherTest, NothingIsReportedWhileNothingChanges) {
    DirectoryWatcher watcher(folder_.path(), Quiet);
    for (const double now : {0.0, 1.0, 100.0}) {
        EXPECT_FALSE(watcher.Poll(now));
    }
}

TEST_F(DirectoryWatcherTest, AChangeIsReportedOnceWhenItHasSettled) {
    DirectoryWatcher watcher(folder_.path(), Quiet);
    Write(folder_.path() / "level.json", "{}");
    EXPECT_FALSE(watcher.Poll(10.0)) << "just written: the editor may write more";
    // The change was seen at 10.0: 0.1 s later is still inside the 0.15 s, 0.2 s later is past it.
    EXPECT_FALSE(watcher.Poll(10.1));
    ASSERT_TRUE(watcher.Poll(10.2));
    EXPECT_TRUE(Names(watcher, folder_.path() / "level.json"));
    EXPECT_FALSE(watcher.Poll(10.4)) << "one report per burst";
}

TEST_F(DirectoryWatcherTest, EveryWriteOfABurstPutsTheReportOff) {
    DirectoryWatcher watcher(folder_.path(), Quiet);
    // An editor's save: a scratch file, the file itself, the scratch file removed, 0.1 s apart.
    Write(folder_.path() / ".level.json.swp", "x");
    EXPECT_FALSE(watcher.Poll(0.0));
    Write(folder_.path() / "level.json", "{}");
    EXPECT_FALSE(watcher.Poll(0.1));
    std::filesystem::remove(folder_.path() / ".level.json.swp");
    EXPECT_FALSE(watcher.Poll(0.2));
    // The removal seen at 0.2 restarted the wait: 0.34 is 0.14 s after it, too early, and 0.36 is
    // 0.16 s after it. Counted from the first write, the report would already have come at 0.2.
    EXPECT_FALSE(watcher.Poll(0.34));
    ASSERT_TRUE(watcher.Poll(0.36));
    EXPECT_TRUE(Names(watcher, folder_.path() / "level.json"));
    EXPECT_TRUE(Names(watcher, folder_.path() / ".level.json.swp"));
}

TEST_F(DirectoryWatcherTest, FilesInFoldersBelowAreWatched) {
    std::filesystem::create_directories(folder_.path() / "worlds" / "forest");
    DirectoryWatcher watcher(folder_.path(), Quiet);
    Write(folder_.path() / "worlds" / "forest" / "world.json", "{}");
    // The first Poll normally just notes the change, and the second, a second later, is well past
    // the quiet period. Either may be the one that reports.
    ASSERT_TRUE(watcher.Poll(0.0) || watcher.Poll(1.0));
    EXPECT_TRUE(Names(watcher, folder_.path() / "worlds" / "forest" / "world.json"));
}

TEST_F(DirectoryWatcherTest, AFolderMadeAfterTheStartIsWatchedToo) {
    DirectoryWatcher watcher(folder_.path(), Quiet);
    std::filesystem::create_directory(folder_.path() / "new");
    // The new folder's own report is taken before anything is written in it, so the watcher has
    // learnt of the folder and the next report belongs to the file.
    ASSERT_TRUE(watcher.Poll(0.0) || watcher.Poll(1.0));
    Write(folder_.path() / "new" / "unit.json", "{}");
    ASSERT_TRUE(watcher.Poll(2.0) || watcher.Poll(3.0));
    EXPECT_TRUE(Names(watcher, folder_.path() / "new" / "unit.json"));
}

TEST_F(DirectoryWatcherTest, AFileMovedInIsAChange) {
    TestSupport::TemporaryFolder elsewhere{"watcher-elsewhere"};
    Write(elsewhere.path() / "level.json", "{}");
    DirectoryWatcher watcher(folder_.path(), Quiet);
    // The file was written before the watcher existed, so the move is the one change it can see.
    std::filesystem::rename(elsewhere.path() / "level.json", folder_.path() / "level.json");
    ASSERT_TRUE(watcher.Poll(0.0) || watcher.Poll(1.0));
    EXPECT_TRUE(Names(watcher, folder_.path() / "level.json"));
}

TEST_F(DirectoryWatcherTest, AFolderThatIsNotThereCannotBeWatched) {
    EXPECT_THROW(DirectoryWatcher(folder_.path() / "missing", Quiet), std::system_error);
}

}  // namespace
