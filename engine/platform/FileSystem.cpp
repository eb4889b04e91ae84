/*
 * Replaces, creates, moves and reads whole files, flushing written bytes and the folder entry to
 * disk before a write reports success. A replacement resolves links to the real target, writes a
 * flushed temporary beside it, renames that over the target and flushes the folder. If a writer
 * died before its rename, LeftoverTemporaries finds the file by its name and CompleteReplacement
 * does the remaining steps. Failed write, move and read steps are thrown as filesystem_error,
 * while a taken name or an unusable folder comes back as a return value. The hook and the name
 * counter are shared by the whole process.
 */
#include "engine/platform/FileSystem.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

std::function<void(const std::filesystem::path&)> beforeReplaceHook;
std::atomic<unsigned> temporaryCounter{0};

// As many links as the system follows itself before it answers ELOOP.
constexpr int maximumLinkHops = 40;
// CreateTemporaryBeside builds names with this mark and IsTemporaryOf recognises them by it.
// Changing it would leave temporaries written under the old mark unrecognised.
constexpr std::string_view temporaryMark = ".tmp-";

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Closes on every path out, so a failure never leaks the descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Close errors matter after writing: some file systems report a failed write only here.
    int Close() {
        const int result = ::close(fd_);
        // Marks the descriptor as gone even when close failed, so the destructor does not close a
        // number that the system may already have given to another file.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// A single write may take fewer bytes than it was offered, so the loop goes on from where the last
// one stopped. With 10000 bytes and a first write of 4096, the second offers the 5904 bytes from
// offset 4096.
void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            // A signal arrived before any byte was written; the same range is offered again.
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", path, errno);
        }
        written += static_cast<std::size_t>(result);
    }
}

// Opens a file that did not exist, writes the bytes and flushes them to disk. A failure after the
// file was made removes it.
void CreateFlushedFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // O_EXCL makes the existence check and the creation one step. A name already taken fails here,
    // outside the try block, so the cleanup below cannot remove a file that this call did not
    // make.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        Fail("cannot create", path, errno);
    }
    try {
        WriteAll(file.get(), bytes, path);
        if (::fsync(file.get()) != 0) {
            Fail("cannot flush to disk", path, errno);
        }
        // Closed by hand inside the try block, because the destructor would drop the error and the
        // incomplete file would stay.
        if (file.Close() != 0) {
            Fail("cannot close", path, errno);
        }
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
}

// A bare name such as "save.dat" has an empty parent path, which cannot be opened as a folder; "."
// stands for the current one.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Syncing a file does not make its name durable: the name is an entry of the folder, which needs
// an fsync of its own after a create or a rename.
void FlushFolder(const std::filesystem::path& path) {
    const std::filesystem::path folder = FolderOf(path);
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0) {
        Fail("cannot open the folder of", path, errno);
    }
    // Some file systems cannot flush a folder (EINVAL); there the rename is as durable as it gets.
    if (::fsync(directory.get()) != 0 && errno != EINVAL) {
        Fail("cannot flush the folder of", path, errno);
    }
}

std::filesystem::path CreateTemporaryBeside(const std::filesystem::path& path,
                                            std::span<const std::uint8_t> bytes) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The suffix is appended to the file name itself, so the temporary lies in the same folder
        // and the later rename stays within one file system. The process id separates processes
        // and the counter separates calls and threads within one.
        std::filesystem::path temporary = path;
        temporary += std::string(temporaryMark) + std::to_string(::getpid()) + "-" +
                     std::to_string(temporaryCounter++);
        try {
            CreateFlushedFile(temporary, bytes);
            return temporary;
        } catch (const std::filesystem::filesystem_error& failure) {
            // The name can be taken by a leftover of an earlier process that had the same id. Only
            // that case moves on to the next counter value; other failures would repeat and are
            // passed on.
            if (failure.code() != std::errc::file_exists) {
                throw;
            }
        }
    }
    Fail("cannot find a free temporary name beside", path, EEXIST);
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// "<name>.tmp-<process>-<n>" exactly, so that no file of the user's is taken for one.
bool IsTemporaryOf(std::string_view candidate, std::string_view name) {
    if (!candidate.starts_with(name) || !candidate.substr(name.size()).starts_with(temporaryMark)) {
        return false;
    }
    // For the name "a.sav", the candidate "a.sav.tmp-812-0" leaves "812-0", which splits into two
    // runs of digits and matches. "a.sav.tmp-812" has no dash and "a.sav.tmp-8-1-2" leaves "1-2"
    // after the first one, so both are refused.
    const std::string_view numbers = candidate.substr(name.size() + temporaryMark.size());
    const std::size_t dash = numbers.find('-');
    return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) &&
           AllDigits(numbers.substr(dash + 1));
}

}  // namespace

void FileSystem::WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Resolved first because rename replaces a link itself rather than the file it points to.
    const std::filesystem::path target = LinkTarget(path);
    const std::filesystem::path temporary = CreateTemporaryBeside(target, bytes);
    try {
        // Inside the try block, so a hook that throws has the temporary removed just like a failed
        // rename.
        if (beforeReplaceHook) {
            beforeReplaceHook(temporary);
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            Fail("cannot replace", target, errno);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Outside the try block: the rename has happened and the temporary name is gone. An exception
    // from here means that the new contents are in place but their folder entry may not be durable
    // yet.
    FlushFolder(target);
}

std::filesystem::path FileSystem::LinkTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int hop = 0; hop < maximumLinkHops; ++hop) {
        std::error_code error;
        // A missing file is not a symlink either, so a link to a file that does not exist yet
        // resolves to the path where that file is to be made.
        if (std::filesystem::symlink_status(target, error).type() != std::filesystem::file_type::symlink) {
            return target;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            Fail("cannot follow the link", target, error.value());
        }
        // A relative link counts from the folder that holds the link, not from the current one:
        // "a/b" pointing to "c" leads to "a/c".
        target = next.is_absolute() ? next : FolderOf(target) / next;
    }
    Fail("too many links to follow from", path, ELOOP);
}

std::vector<std::filesystem::path> FileSystem::LeftoverTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path target = LinkTarget(path);
    const std::string name = target.filename().string();
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target))) {
        if (IsTemporaryOf(entry.path().filename().string(), name)) {
            leftovers.push_back(entry.path());
        }
    }
    // Folder iteration has no fixed order. The sort compares text, so "-10" comes before "-9".
    std::ranges::sort(leftovers);
    return leftovers;
}

void FileSystem::CompleteReplacement(const std::filesystem::path& temporary,
                                     const std::filesystem::path& path) {
    {
        // Its writer may have died before flushing it; the rename must not outlast the bytes.
        FileDescriptor file(::open(temporary.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.get() < 0) {
            Fail("cannot open", temporary, errno);
        }
        if (::fsync(file.get()) != 0) {
            Fail("cannot flush to disk", temporary, errno);
        }
    }
    const std::filesystem::path target = LinkTarget(path);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        Fail("cannot replace", target, errno);
    }
    FlushFolder(target);
}

std::error_code FileSystem::FolderWriteError(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return error;
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return error ? error : std::make_error_code(std::errc::not_a_directory);
    }
    // The effective ids, as open and rename will check them (root passes unless the disk is
    // read-only).
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return {errno, std::generic_category()};
    }
    return {};
}

// Writes straight to the final name, without a temporary. If writing fails, CreateFlushedFile
// removes the partial file before the exception arrives here.
bool FileSystem::WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    try {
        CreateFlushedFile(path, bytes);
    } catch (const std::filesystem::filesystem_error& failure) {
        if (failure.code() == std::errc::file_exists) {
            return false;
        }
        throw;
    }
    FlushFolder(path);
    return true;
}

bool FileSystem::MoveToNewPath(const std::filesystem::path& from, const std::filesystem::path& to) {
    // RENAME_NOREPLACE lets the kernel check and rename in one step, so a file that appears at the
    // last moment is not overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        throw std::filesystem::filesystem_error("cannot move", from, to,
                                                std::error_code(errno, std::generic_category()));
    }
    FlushFolder(to);
    return true;
}

std::vector<std::uint8_t> FileSystem::ReadFile(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        Fail("cannot open", path, errno);
    }
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    // The size only saves reallocations. The end is found by read returning 0, so a file that
    // reports size 0 or grows meanwhile is still read to its end.
    if (::fstat(file.get(), &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::uint8_t chunk[16384];
    for (;;) {
        const ssize_t result = ::read(file.get(), chunk, sizeof chunk);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot read", path, errno);
        }
        if (result == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), chunk, chunk + result);
    }
}

void FileSystem::SetBeforeReplaceHook(std::function<void(const std::filesystem::path& temporary)> hook) {
    beforeReplaceHook = std::move(hook);
}

const char* FileSystem::NonRegularFileKind(const std::filesystem::path& path) {
    struct stat info {};
    // lstat looks at the link itself, which is what lets the symbolic link case below match. The
    // answers are string literals, so the caller frees nothing.
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return nullptr;
    }
    if (S_ISLNK(info.st_mode)) {
        return "a symbolic link";
    }
    if (S_ISDIR(info.st_mode)) {
        return "a directory";
    }
    if (S_ISCHR(info.st_mode)) {
        return "a character device";
    }
    if (S_ISBLK(info.st_mode)) {
        return "a block device";
    }
    if (S_ISFIFO(info.st_mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(info.st_mode)) {
        return "a socket";
    }
    return "not a regular file";
}

}  // namespace Engine
