/*
 * Watches a folder tree through inotify and reports changes once they have gone quiet. Poll drains
 * waiting events into pending_ and, after quietSeconds_ without a new one, moves them to
 * reported_. Time comes only from the caller's now, so all calls must use one clock.
 */
#include "engine/platform/DirectoryWatcher.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

constexpr std::uint32_t WatchedEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                        IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_ONLYDIR;

}  // namespace

DirectoryWatcher::DirectoryWatcher(const std::filesystem::path& folder, double quietSeconds)
    : root_(folder), quietSeconds_(quietSeconds), descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (descriptor_ < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot watch " + folder.string());
    }
    // A throwing constructor never runs the destructor, so the descriptor is closed here.
    try {
        Watch(folder);
    } catch (...) {
        close(descriptor_);
        throw;
    }
}

DirectoryWatcher::~DirectoryWatcher() {
    close(descriptor_);
}

void DirectoryWatcher::Watch(const std::filesystem::path& folder) {
    const int watch = inotify_add_watch(descriptor_, folder.c_str(), WatchedEvents);
    if (watch < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot watch " + folder.string());
    }
    // A folder already watched gets the same descriptor back, so this updates its path instead of
    // adding an entry.
    folders_[watch] = folder;
    std::error_code problem;
    for (std::filesystem::directory_iterator entry(folder, problem), end; !problem && entry != end;
         entry.increment(problem)) {
        // Links are not followed, so one pointing back to a parent cannot make the recursion
        // endless.
        if (entry->is_directory(problem) && !entry->is_symlink(problem)) {
            Watch(entry->path());
        }
    }
}

void DirectoryWatcher::Read(double now) {
    for (;;) {
        const ssize_t length = read(descriptor_, buffer_, sizeof buffer_);
        if (length <= 0) {
            // EAGAIN: nothing more waits.
            return;
        }
        for (ssize_t offset = 0; offset < length;) {
            inotify_event event;
            std::memcpy(&event, buffer_ + offset, sizeof event);
            const char* name = buffer_ + offset + static_cast<ssize_t>(sizeof event);
            offset += static_cast<ssize_t>(sizeof event + event.len);
            lastChange_ = now;
            // Events were lost, so the root stands for whatever changed. This event belongs to no
            // watch; the lookup below would drop it.
            if ((event.mask & IN_Q_OVERFLOW) != 0) {
                pending_.push_back(root_);
                continue;
            }
            const auto folder = folders_.find(event.wd);
            // The kernel has removed this watch, so its entry goes too.
            if ((event.mask & IN_IGNORED) != 0) {
                if (folder != folders_.end()) {
                    folders_.erase(folder);
                }
                continue;
            }
            if (folder == folders_.end()) {
                continue;
            }
            const std::filesystem::path path = event.len > 0 ? folder->second / name : folder->second;
            if ((event.mask & IN_ISDIR) != 0 && (event.mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
                // A folder made or moved in: files written into it before its watch existed are
                // caught by the reload the change itself asks for.
                std::error_code problem;
                if (std::filesystem::is_directory(path, problem)) {
                    try {
                        Watch(path);
                    } catch (const std::system_error&) {
                        // Gone again already; the change is reported all the same.
                    }
                }
            }
            if (std::find(pending_.begin(), pending_.end(), path) == pending_.end()) {
                pending_.push_back(path);
            }
        }
    }
}

bool DirectoryWatcher::Poll(double now) {
    Read(now);
    // Each event read restarts the wait: with 0.5 quiet seconds and the last event read at 10.0, a
    // poll at 10.4 returns false and one at 10.5 reports.
    if (!lastChange_ || now - *lastChange_ < quietSeconds_) {
        return false;
    }
    lastChange_.reset();
    // The previous report lands in pending_ and is cleared there, so reported_ stays unchanged
    // until the next true result.
    reported_.swap(pending_);
    pending_.clear();
    return true;
}

}  // namespace Engine
