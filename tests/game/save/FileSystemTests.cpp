/*
 * Checks that a save file is replaced as a whole or not at all. A write puts the new bytes into a
 * temporary file in the target's folder and then renames it into place, and a hook between those
 * two steps lets the tests throw, kill the process or just look. Each test then reads the bytes
 * back and lists the folder, since a leftover temporary file matters as much as wrong contents.
 * The later tests cover missing folders, moves that must not overwrite, and symbolic links.
 */
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.hpp"
#include "tests/game/save/SaveTestSupport.hpp"

using Engine::FileSystem;
using SaveTest::Bytes;
using SaveTest::BytesOf;
using SaveTest::FileNamesIn;
using SaveTest::ReadBytes;
using SaveTest::TemporaryFolder;
using SaveTest::WriteBytes;

namespace {

// Clears the hook however the test ends.
struct BeforeReplaceHook {
    // The hook is set through a static function and so applies to every atomic write in the
    // process, which is why its life is tied to a scope.
    explicit BeforeReplaceHook(std::function<void(const std::filesystem::path&)> hook) {
        FileSystem::SetBeforeReplaceHook(std::move(hook));
    }
    // Runs on an exception too. A hook left in place could go on using references to locals of a
    // test that has ended.
    ~BeforeReplaceHook() { FileSystem::SetBeforeReplaceHook(nullptr); }
};

class SaveFileSystem : public ::testing::Test {
protected:
    // Must be declared before file, whose initialiser calls folder.path().
    TemporaryFolder folder;
    std::filesystem::path file = folder.path() / "Save.pso";
    // The two contents differ in length as well as text, so a partly overwritten file would equal
    // neither.
    const Bytes oldBytes = BytesOf("old progress");
    const Bytes newBytes = BytesOf("new progress, a little longer");
};

TEST_F(SaveFileSystem, AtomicWriteCreatesThenReplacesLeavingNothingElse) {
    FileSystem::WriteFileAtomically(file, oldBytes);
    EXPECT_EQ(ReadBytes(file), oldBytes);
    FileSystem::WriteFileAtomically(file, newBytes);
    EXPECT_EQ(FileSystem::ReadFile(file), newBytes);
    EXPECT_EQ(FileNamesIn(folder.path()), std::vector<std::string>{"Save.pso"});
}

TEST_F(SaveFileSystem, FailureBeforeTheRenameLeavesTheOldFileAndNoTemporary) {
    WriteBytes(file, oldBytes);
    std::filesystem::path seenTemporary;
    {
        const BeforeReplaceHook failing([&](const std::filesystem::path& temporary) {
            // Kept outside the block so the test can check later that the hook really ran; without
            // it the checks inside the hook could be skipped unnoticed.
            seenTemporary = temporary;
            EXPECT_EQ(ReadBytes(temporary), newBytes) << "the temporary file is complete before the rename";
            EXPECT_EQ(temporary.parent_path(), folder.path()) << "it sits in the same folder";
            // The exception passes through WriteFileAtomically to the caller, and the write
            // removes its temporary file on the way.
            throw std::runtime_error("disk pulled out");
        });
        EXPECT_THROW(FileSystem::WriteFileAtomically(file, newBytes), std::runtime_error);
    }
    EXPECT_FALSE(seenTemporary.empty());
    EXPECT_EQ(ReadBytes(file), oldBytes);
    EXPECT_EQ(FileNamesIn(folder.path()), std::vector<std::string>{"Save.pso"});
}

TEST_F(SaveFileSystem, CrashBeforeTheRenameLeavesTheOldFileWhole) {
    WriteBytes(file, oldBytes);
    // The child shares the folder on disk but has its own copy of memory, so the hook it sets does
    // not reach the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The process dies at the worst moment: the new bytes are on disk, not yet in place.
        FileSystem::SetBeforeReplaceHook([](const std::filesystem::path&) { ::_exit(0); });
        // Should return only if the hook did not run; the child then leaves with 1 and the
        // parent's status check fails.
        FileSystem::WriteFileAtomically(file, newBytes);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child died before the rename";
    EXPECT_EQ(ReadBytes(file), oldBytes);
    const std::vector<std::string> names = FileNamesIn(folder.path());
    // Unlike a thrown failure, _exit runs no destructors or handlers, so the temporary file stays.
    // The assertion also guards names[1] below, which counts on Save.pso being listed first.
    ASSERT_EQ(names.size(), 2u) << "the old file and the orphaned temporary one";
    EXPECT_EQ(ReadBytes(folder.path() / names[1]), newBytes);
}

TEST_F(SaveFileSystem, WritingIntoAMissingFolderNamesThePath) {
    const std::filesystem::path nowhere = folder.path() / "missing" / "Save.pso";
    try {
        FileSystem::WriteFileAtomically(nowhere, newBytes);
        FAIL() << "expected a failure";
    } catch (const std::filesystem::filesystem_error& failure) {
        // Compared with the portable errc value, so the test does not depend on the platform's raw
        // error number.
        EXPECT_EQ(failure.code(), std::errc::no_such_file_or_directory);
        EXPECT_NE(std::string(failure.what()).find("missing"), std::string::npos) << failure.what();
    }
    EXPECT_THROW(FileSystem::ReadFile(nowhere), std::filesystem::filesystem_error);
}

// Both calls report an existing destination by returning false, not by throwing, and leave the
// bytes on both sides as they were. Once the destination is removed, the same move succeeds and
// the source is gone.
TEST_F(SaveFileSystem, NewFilesAndMovesNeverReplaceWhatExists) {
    const std::filesystem::path other = folder.path() / "Other";
    EXPECT_TRUE(FileSystem::WriteNewFile(file, oldBytes));
    EXPECT_FALSE(FileSystem::WriteNewFile(file, newBytes));
    EXPECT_EQ(ReadBytes(file), oldBytes);

    WriteBytes(other, newBytes);
    EXPECT_FALSE(FileSystem::MoveToNewPath(file, other));
    EXPECT_EQ(ReadBytes(other), newBytes);
    EXPECT_EQ(ReadBytes(file), oldBytes);
    std::filesystem::remove(other);
    EXPECT_TRUE(FileSystem::MoveToNewPath(file, other));
    EXPECT_EQ(ReadBytes(other), oldBytes);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SaveFileSystem, ALinkIsWrittenThroughToItsTargetWhichIsReplacedFromBesideIt) {
    TemporaryFolder synced("synced");
    const std::filesystem::path target = synced.path() / "Save.pso";
    const struct {
        const char* name;
        bool targetExists;
        void (*link)(const std::filesystem::path& file, const std::filesystem::path& target);
    } cases[] = {
        {"absolute link", true,
         [](const auto& from, const auto& to) { std::filesystem::create_symlink(to, from); }},
        {"relative link", true,
         [](const auto& from, const auto& to) {
             // A relative link is resolved from the folder it lies in, so the path is worked out
             // from there and not from the working directory.
             std::filesystem::create_symlink(std::filesystem::relative(to, from.parent_path()), from);
         }},
        {"link to a link", true,
         [](const auto& from, const auto& to) {
             const std::filesystem::path middle = from.parent_path() / "middle";
             std::filesystem::create_symlink(to, middle);
             // Two hops: the link names middle in its own folder, and middle points at the target.
             std::filesystem::create_symlink("middle", from);
         }},
        {"dangling link", false,
         [](const auto& from, const auto& to) { std::filesystem::create_symlink(to, from); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder data;
        const std::filesystem::path link = data.path() / "Save.pso";
        // Clears what the previous case wrote, so the dangling case really starts without a
        // target.
        std::filesystem::remove(target);
        if (c.targetExists) {
            WriteBytes(target, oldBytes);
        }
        c.link(link, target);
        // Taken after linking, so it includes middle where there is one, and serves as the list
        // that the write must leave unchanged.
        const std::vector<std::string> links = FileNamesIn(data.path());
        const std::filesystem::path linkedTo = std::filesystem::read_symlink(link);
        // The parent folders are compared because canonical needs an existing path and a dangling
        // link's target has no file yet.
        EXPECT_EQ(std::filesystem::canonical(FileSystem::LinkTarget(link).parent_path()),
                  std::filesystem::canonical(synced.path()));
        std::filesystem::path seenTemporary;
        {
            const BeforeReplaceHook seeing(
                [&](const std::filesystem::path& temporary) { seenTemporary = temporary; });
            FileSystem::WriteFileAtomically(link, newBytes);
        }
        EXPECT_EQ(std::filesystem::canonical(seenTemporary.parent_path()),
                  std::filesystem::canonical(synced.path()))
            << "the temporary file sits beside the target";
        EXPECT_EQ(ReadBytes(target), newBytes);
        EXPECT_EQ(FileSystem::ReadFile(link), newBytes);
        // Renaming onto the link itself would have turned it into an ordinary file and left the
        // target with the old bytes.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::filesystem::read_symlink(link), linkedTo);
        EXPECT_EQ(FileNamesIn(data.path()), links);
        EXPECT_EQ(FileNamesIn(synced.path()), std::vector<std::string>{"Save.pso"});
    }
}

TEST_F(SaveFileSystem, ALinkThatLeadsRoundInACircleIsAFailureNotAHang) {
    // The two links name each other, so following them has no end and the write has to give up
    // with an error.
    std::filesystem::create_symlink("Other", file);
    std::filesystem::create_symlink("Save.pso", folder.path() / "Other");
    try {
        FileSystem::WriteFileAtomically(file, newBytes);
        FAIL() << "expected a failure";
    } catch (const std::filesystem::filesystem_error& failure) {
        EXPECT_EQ(failure.code(), std::errc::too_many_symbolic_link_levels);
    }
    EXPECT_EQ(FileNamesIn(folder.path()), (std::vector<std::string>{"Other", "Save.pso"}));
}

}  // namespace
