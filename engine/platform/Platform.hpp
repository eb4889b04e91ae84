#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/platform/NetworkReachability.hpp"
#include "engine/platform/ReachabilityWatcher.hpp"
#include "engine/platform/SystemLanguage.hpp"

namespace Engine {

// Who the program is to the desktop. The per-user data folder is named after these two, so a
// program that changes either no longer finds the files it wrote.
struct ApplicationIdentity {
    std::string organization;
    std::string application;
};

// What the game asks of the device: where its files live, which language it speaks, whether a
// network is reachable. Each answer can be set instead (command line, tests).
class Platform {
public:
    // The folder given to SetPersistentDataPath, else the per-user data folder SDL reports for the
    // application's identity ($XDG_DATA_HOME/<organization>/<application>/); created on first
    // use. An InvalidOperationException when neither was given.
    static std::filesystem::path persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path folder);
    static void SetApplicationIdentity(ApplicationIdentity identity);

    // From the locale (LC_ALL, LC_MESSAGES, LANG) unless set.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    // Reachable through a local-area network when any interface other than loopback is up
    // with an address, unless set. The interfaces are looked at by a watcher thread, once a
    // second, started by the first question; asking reads its last answer.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(std::optional<NetworkReachability> forced);

    // Whether the game runs inside its authoring editor: never on a desktop, unless a test says so.
    static bool isEditor();
    static void SetEditor(bool insideEditor);

    // The language a POSIX locale name names ("fr_FR.UTF-8" is French; "C" is English).
    static SystemLanguage LanguageFromLocaleName(std::string_view locale);
};

// The answers of one Runtime.
struct PlatformState : Subsystem {
    explicit PlatformState(Runtime&) {}
    std::optional<ApplicationIdentity> identity;
    std::optional<std::filesystem::path> persistentDataPath;
    std::optional<SystemLanguage> systemLanguage;
    std::optional<NetworkReachability> reachability;
    bool insideEditor = false;
    // Made by the first question that finds no set answer; ends with the Runtime.
    std::unique_ptr<ReachabilityWatcher> reachabilityWatcher;
};

}  // namespace Engine
