#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/Runtime.hpp"
#include "engine/platform/SystemLanguage.hpp"

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the game asks of the device: where its files live, which language it speaks, whether a
// network is reachable. Each answer can be set instead (command line, tests).
class Platform {
public:
    // The per-user data folder of the game ($XDG_DATA_HOME/Veltran/PillarHop/ as SDL reports
    // it), created on first use; or the folder given to SetPersistentDataPath.
    static std::filesystem::path persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path folder);

    // From the locale (LC_ALL, LC_MESSAGES, LANG) unless set.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    // Reachable through a local-area network when any interface other than loopback is up
    // with an address, unless set.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(std::optional<NetworkReachability> forced);

    // The language a POSIX locale name names ("fr_FR.UTF-8" is French; "C" is English).
    static SystemLanguage LanguageFromLocaleName(std::string_view locale);
};

// The answers of one Runtime.
struct PlatformState : Subsystem {
    explicit PlatformState(Runtime&) {}
    std::optional<std::filesystem::path> persistentDataPath;
    std::optional<SystemLanguage> systemLanguage;
    std::optional<NetworkReachability> reachability;
};

}  // namespace Engine
