#pragma once

#include <filesystem>
#include <string_view>

// The player's device settings that are not progress: kept in "settings.json" beside the save, so
// the save file stays exactly what it is. Read once a run (the first time it is asked for, per
// Runtime); a missing file, a missing key or a file that does not read gives the defaults for what
// is missing, with a warning for a broken file. Every change is written at once, atomically.
class UserSettings {
public:
    // No camera shake and no flashes.
    bool reducedMotion = false;

    // "settings.json" in the persistent data folder.
    static std::filesystem::path Path();
    // The settings of the current Runtime, read from Path() on first use.
    static UserSettings& Current();

    // The settings a text holds; what it lacks, or all when it does not read, stays default.
    static UserSettings Parse(std::string_view text, bool* broken = nullptr);
    // Writes the settings to Path() atomically; a failure is logged, and the run goes on.
    void Save() const;
};
