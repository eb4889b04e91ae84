#include "game/save/UserSettings.hpp"

#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/FileSystem.hpp"
#include "engine/platform/Platform.hpp"

namespace {

constexpr const char* ReducedMotionKey = "reducedMotion";

// The settings of one Runtime, read on first use.
struct UserSettingsState : Engine::Subsystem {
    explicit UserSettingsState(Engine::Runtime& /*runtime*/) {}

    bool read = false;
    UserSettings settings;
};

}  // namespace

std::filesystem::path UserSettings::Path() {
    return Engine::Platform::persistentDataPath() / "settings.json";
}

UserSettings UserSettings::Parse(std::string_view text, bool* broken) {
    UserSettings settings;
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    const bool readable = !document.is_discarded() && document.is_object();
    if (broken != nullptr) {
        *broken = !readable;
    }
    if (readable) {
        if (const auto found = document.find(ReducedMotionKey);
            found != document.end() && found->is_boolean()) {
            settings.reducedMotion = found->get<bool>();
        }
    }
    return settings;
}

UserSettings& UserSettings::Current() {
    auto& state = Engine::Runtime::Current().GetSubsystem<UserSettingsState>();
    if (state.read) {
        return state.settings;
    }
    state.read = true;
    try {
        std::ifstream in(Path(), std::ios::binary);
        if (!in) {
            return state.settings;
        }
        std::ostringstream text;
        text << in.rdbuf();
        bool broken = false;
        state.settings = Parse(text.str(), &broken);
        if (broken) {
            Engine::Log::Warning("The settings file " + Path().string() +
                                 " does not read; the defaults are used");
        }
    } catch (const std::exception& failure) {
        Engine::Log::Warning(std::string("The settings cannot be read: ") + failure.what());
    }
    return state.settings;
}

void UserSettings::Save() const {
    nlohmann::json document;
    document[ReducedMotionKey] = reducedMotion;
    const std::string text = document.dump(2) + "\n";
    try {
        Engine::FileSystem::WriteFileAtomically(Path(), std::vector<std::uint8_t>(text.begin(), text.end()));
    } catch (const std::exception& failure) {
        Engine::Log::Error(std::string("The settings cannot be saved: ") + failure.what());
    }
}
