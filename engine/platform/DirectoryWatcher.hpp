#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace Engine {

// Tells whether anything under a folder changed, polled once a frame: Linux inotify on the folder
// and every folder below it (new ones are watched as they appear), read without blocking, so no
// thread is needed. An editor's save is often a burst (a scratch file, writes, a rename, a mode
// change), so changes are reported once, when none has come for quietSeconds on the caller's clock.
class DirectoryWatcher {
public:
    // Throws std::system_error when the folder cannot be watched.
    DirectoryWatcher(const std::filesystem::path& folder, double quietSeconds);
    ~DirectoryWatcher();
    DirectoryWatcher(const DirectoryWatcher&) = delete;
    DirectoryWatcher& operator=(const DirectoryWatcher&) = delete;

    // Takes the events waiting. True once per burst: changes came and then none for quietSeconds
    // up to now (seconds on any steady clock of the caller's).
    bool Poll(double now);
    // What changed in the burst last reported (paths under the folder); an overflow of the
    // system's queue is reported as the folder itself.
    const std::vector<std::filesystem::path>& changed() const { return reported_; }

private:
    void Watch(const std::filesystem::path& folder);
    void Read(double now);

    std::filesystem::path root_;
    double quietSeconds_;
    int descriptor_ = -1;
    // Watch descriptor -> the folder it watches.
    std::map<int, std::filesystem::path> folders_;
    std::vector<std::filesystem::path> pending_;
    std::vector<std::filesystem::path> reported_;
    std::optional<double> lastChange_;
    // Room for many events at once, so a burst is read in few calls.
    alignas(8) char buffer_[16384];
};

}  // namespace Engine
