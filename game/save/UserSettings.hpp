#pragma once

// The player's settings that are not progress: kept in settings.json beside Save.pso
// (UserSettingsFile), so the progress file stays as it is. Levels are percents, 0 to 100.
struct UserSettings {
    int musicVolume = 100;
    int soundEffectVolume = 100;
};
