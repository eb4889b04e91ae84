/*
 * Opens the folder and takes an exclusive flock on that descriptor, which then holds the lock for
 * the life of the object.
 */
#include "engine/platform/FolderLock.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    // Close-on-exec: a program started from the game (a web browser) must not hold the lock on.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw std::filesystem::filesystem_error("cannot open the folder to lock", folder,
                                                std::error_code(errno, std::generic_category()));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return;
    }
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    // EWOULDBLOCK means that another holder has the lock: no exception, and fd_ stays -1 so that
    // IsHeld() answers false.
    if (error != EWOULDBLOCK) {
        throw std::filesystem::filesystem_error("cannot lock", folder,
                                                std::error_code(error, std::generic_category()));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace Engine
