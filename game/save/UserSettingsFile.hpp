#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/save/UserSettings.hpp"

// settings.json in the persistent data folder, beside Save.pso:
//
//   {"musicVolume": 80, "soundEffectVolume": 100, "reducedMotion": false}
//
// Read tolerantly: a missing file or key, or a value that is no whole number, takes the default (a
// level out of 0..100 is brought into it), and keys this version does not know are kept and
// written back, so a later version's settings survive. Written whole and atomically, as the save
// is: a crash mid-write leaves the previous file.
class UserSettingsFile {
public:
    static std::filesystem::path Path();

    // What the file holds; `problem`, when given, receives why the file could not be used.
    static UserSettings Read(const std::filesystem::path& path, std::string* problem = nullptr);
    static void Write(const std::filesystem::path& path, const UserSettings& settings);

    static UserSettings Decode(const std::string& text, std::string* problem = nullptr);
    // Over the keys of `previous` (a file's text, possibly empty or unreadable), which stay.
    static std::string Encode(const UserSettings& settings, const std::string& previous = {});
};
