/*
 * Picks up saves that died between writing their temporary file and renaming it. The save file and
 * its leftovers are each decoded in full, and write times are compared among those that pass. At
 * most one leftover is put in place; the rest are deleted. When none qualifies, the save file is
 * left as it was, readable or not.
 */
#include "game/save/LeftoverSaveFiles.hpp"

#include <vector>

#include "engine/platform/FileSystem.hpp"
#include "game/save/SensibleDataFile.hpp"
#include "game/save/UnreadableSaveFile.hpp"

namespace {

// When the file was written, if it holds a whole save.
std::optional<std::filesystem::file_time_type> WholeSaveTime(const std::filesystem::path& file,
                                                             const SensibleDataOnServerSettings& defaults) {
    // Decoding is the test of wholeness; the decoded progress is dropped and the time alone
    // returned.
    try {
        SensibleDataFile::Decode(Engine::FileSystem::ReadFile(file), defaults);
        return std::filesystem::last_write_time(file);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

LeftoverSaveFiles::Outcome LeftoverSaveFiles::Settle(const std::filesystem::path& file,
                                                     const SensibleDataOnServerSettings& defaults) {
    Outcome outcome;
    const std::vector<std::filesystem::path> leftovers = Engine::FileSystem::LeftoverTemporaries(file);
    if (leftovers.empty()) {
        return outcome;
    }
    const std::optional<std::filesystem::file_time_type> saved = WholeSaveTime(file, defaults);
    std::optional<std::filesystem::path> newest;
    std::filesystem::file_time_type newestTime;
    for (const std::filesystem::path& leftover : leftovers) {
        const std::optional<std::filesystem::file_time_type> written = WholeSaveTime(leftover, defaults);
        // With the save file at 10 and whole leftovers at 9, 10 and 12, the first is too old, the
        // second is taken, then the third replaces it.
        if (written && (!saved || *written >= *saved) && (!newest || *written > newestTime)) {
            newest = leftover;
            newestTime = *written;
        }
    }
    if (newest) {
        // Must come before the replacement, which puts other bytes at this path.
        if (!saved && std::filesystem::exists(file)) {
            outcome.unreadableCopy = UnreadableSaveFile::KeepCopy(file, Engine::FileSystem::ReadFile(file));
        }
        Engine::FileSystem::CompleteReplacement(*newest, file);
        outcome.adopted = newest;
    }
    for (const std::filesystem::path& leftover : leftovers) {
        // With nothing adopted, newest is empty and differs from each path, so all go.
        if (leftover != newest) {
            std::filesystem::remove(leftover);
            ++outcome.removed;
        }
    }
    return outcome;
}
