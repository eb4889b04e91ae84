#pragma once

#include <filesystem>

namespace Engine {

// An advisory lock on a folder, so that one process at a time keeps its files there. It lies on
// the folder itself, so it adds no file; the system drops it when the process ends, however it
// ends, so a crash never leaves the folder locked. Two locks on one folder exclude each other
// even within one process.
class FolderLock {
public:
    // Tries once, without waiting: IsHeld() says whether this object got the lock. Throws
    // std::filesystem::filesystem_error when the folder cannot be opened or its file system does
    // not lock.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace Engine
