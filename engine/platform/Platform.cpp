/*
 * Answers the game's questions about its device from the PlatformState of the current Runtime: a
 * value that was set wins, otherwise the answer comes from the environment, SDL or the network
 * interfaces. The data path and the language are worked out once and kept in the same optional
 * their setter writes, so a later setter call still replaces them. A forced reachability is kept
 * apart from the watcher, so clearing it brings the watched answer back. The identity is read only
 * while no data path is held, so it has to be set before the first persistentDataPath().
 */
#include "engine/platform/Platform.hpp"

#include <cstdlib>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <string>

#include <SDL.h>

#include "engine/core/Exceptions.hpp"

namespace Engine {

namespace {

// How often the watcher looks at the interfaces again.
constexpr std::chrono::milliseconds reachabilityInterval{1000};

PlatformState& State() {
    return Runtime::Current().GetSubsystem<PlatformState>();
}

std::filesystem::path DefaultDataFolder(const std::optional<ApplicationIdentity>& identity) {
    // Guessing a name would write the saves where the program will not look for them next time.
    if (!identity) {
        throw InvalidOperationException(
            "Platform: no data folder and no application identity were given, so there is no "
            "per-user data folder (call SetPersistentDataPath or SetApplicationIdentity first)");
    }
    // SDL takes XDG_DATA_HOME as it is; the XDG rule is that an empty or relative one counts as
    // unset (SDL would put the saves under the root folder or wherever the game was started).
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An unset variable goes to SDL, which has its own default. An empty one lands in this branch
    // because an empty path is not absolute. With XDG_DATA_HOME=data and HOME=/home/u the result
    // is /home/u/.local/share/<organization>/<application>/, the closing "" adding the final
    // separator that SDL's paths also have.
    if (dataHome != nullptr && !std::filesystem::path(dataHome).is_absolute()) {
        if (home != nullptr && std::filesystem::path(home).is_absolute()) {
            return std::filesystem::path(home) / ".local" / "share" / identity->organization /
                   identity->application / "";
        }
    } else {
        // SDL allocates the string and hands it over, so it must go back through SDL_free; the
        // unique_ptr does that even if building the path throws. A null result means SDL failed,
        // and the working folder is used.
        std::unique_ptr<char, void (*)(void*)> path(
            SDL_GetPrefPath(identity->organization.c_str(), identity->application.c_str()), SDL_free);
        if (path) {
            return path.get();
        }
    }
    // No usable home folder, or SDL could not make its folder (read-only home): fall back to the
    // working folder.
    return std::filesystem::current_path() / (identity->application + "Data");
}

// Runs on the asking thread for the watcher's first answer and on the watcher's thread afterwards,
// so it must keep to local data. A failed query counts as no network.
bool AnyNetworkInterfaceUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool up = false;
    // The list can hold one interface several times, once per address, and the first match ends
    // the walk. IFF_UP alone is not enough: an interface can be enabled while its cable is
    // unplugged, and IFF_RUNNING tells the two apart. ifa_addr may be null.
    for (const ifaddrs* entry = interfaces; entry != nullptr && !up; entry = entry->ifa_next) {
        const bool running = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        up = running && !loopback && entry->ifa_addr != nullptr;
    }
    freeifaddrs(interfaces);
    return up;
}

}  // namespace

std::filesystem::path Platform::persistentDataPath() {
    PlatformState& state = State();
    if (!state.persistentDataPath) {
        // If this throws for want of an identity, nothing is cached, so a call after
        // SetApplicationIdentity works.
        state.persistentDataPath = DefaultDataFolder(state.identity);
    }
    // Done on every call, so a folder deleted while the game runs is made again. A failure is not
    // reported here: the caller still gets the path and notices when it opens a file in it.
    std::error_code ignored;
    std::filesystem::create_directories(*state.persistentDataPath, ignored);
    return *state.persistentDataPath;
}

void Platform::SetPersistentDataPath(std::filesystem::path folder) {
    State().persistentDataPath = std::move(folder);
}

void Platform::SetApplicationIdentity(ApplicationIdentity identity) {
    State().identity = std::move(identity);
}

SystemLanguage Platform::LanguageFromLocaleName(std::string_view locale) {
    // Cuts off territory, encoding and modifier: "pt_BR.UTF-8" becomes "pt" and "C.UTF-8" becomes
    // "C", while a name with none of them stays whole. The comparison is exact, so "EN" or an
    // empty name gives Unknown.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    const struct {
        std::string_view code;
        SystemLanguage language;
    } known[] = {
        {"en", SystemLanguage::English}, {"fr", SystemLanguage::French},  {"de", SystemLanguage::German},
        {"es", SystemLanguage::Spanish}, {"it", SystemLanguage::Italian}, {"pt", SystemLanguage::Portuguese},
        {"nl", SystemLanguage::Dutch},   {"C", SystemLanguage::English},  {"POSIX", SystemLanguage::English}};
    for (const auto& entry : known) {
        if (entry.code == code) {
            return entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

bool Platform::isEditor() {
    return State().insideEditor;
}

void Platform::SetEditor(bool insideEditor) {
    State().insideEditor = insideEditor;
}

SystemLanguage Platform::systemLanguage() {
    PlatformState& state = State();
    if (!state.systemLanguage) {
        const char* locale = nullptr;
        // The first variable with a value decides, even if its language is not in the table:
        // LC_ALL=ja_JP with LANG=fr_FR gives Unknown, not French. An empty variable counts as
        // unset, and with none set the "C" locale gives English.
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(variable);
            if (value != nullptr && *value != '\0') {
                locale = value;
                break;
            }
        }
        state.systemLanguage = LanguageFromLocaleName(locale != nullptr ? locale : "C");
    }
    return *state.systemLanguage;
}

void Platform::SetSystemLanguage(SystemLanguage language) {
    State().systemLanguage = language;
}

NetworkReachability Platform::internetReachability() {
    PlatformState& state = State();
    // Checked before the watcher is made, so a Runtime with a forced answer from the start never
    // starts the thread.
    if (state.reachability) {
        return *state.reachability;
    }
    if (!state.reachabilityWatcher) {
        state.reachabilityWatcher = std::make_unique<ReachabilityWatcher>(
            [] {
                return AnyNetworkInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                               : NetworkReachability::NotReachable;
            },
            reachabilityInterval);
    }
    return state.reachabilityWatcher->current();
}

// An empty optional ends the forcing. A watcher already running is not stopped by a forced answer,
// so its own is then still fresh.
void Platform::SetInternetReachability(std::optional<NetworkReachability> forced) {
    State().reachability = forced;
}

}  // namespace Engine
