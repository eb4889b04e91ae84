#pragma once

// The player's settings that are not progress: kept in settings.json beside Save.pso
// (UserSettingsFile), so the progress file stays as it is. Levels are percents, 0 to 100.
struct UserSettings {
    int musicVolume = 100;
    int soundEffectVolume = 100;
    // No camera shake and no flashes.
    bool reducedMotion = false;

    // The settings of the current Runtime, read from settings.json the first time they are asked
    // for; a file that does not read gives the defaults, with a warning.
    static UserSettings& Current();
    // Writes these settings at once, atomically, unless this copy of the game keeps no files (a
    // second copy on a locked data folder); a failure is logged and the run goes on.
    void Save() const;
};
