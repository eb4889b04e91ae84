/*
 * Translates between UserSettings and the JSON text of the settings file, and reads and writes
 * that file. Reading starts from the default settings and replaces just the values the text gives
 * in a usable form. Writing first reads the present file again and lays the three known keys over
 * it, so its other keys survive a save.
 */
#include "game/save/UserSettingsFile.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.hpp"
#include "game/save/SensibleDataFile.hpp"

namespace {

constexpr const char* musicKey = "musicVolume";
constexpr const char* soundEffectKey = "soundEffectVolume";
constexpr const char* reducedMotionKey = "reducedMotion";

// Parses without exceptions: malformed text comes back as a discarded value and, like valid JSON
// that is no object, is replaced by an empty object, so callers can look up keys without checking.
nlohmann::json ParseObject(const std::string& text, std::string* problem) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        // Empty text is not reported as a problem; it simply yields the defaults.
        if (problem != nullptr && !text.empty()) {
            *problem = "settings.json is not a JSON object";
        }
        return nlohmann::json::object();
    }
    return json;
}

int Level(const nlohmann::json& json, const char* key, int fallback) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_number()) {
        return fallback;
    }
    const double value = found->get<double>();
    // Clamped before the cast, so a huge number cannot overflow int, then rounded half up: 79.6
    // becomes 80 and 130 becomes 100.
    return static_cast<int>(std::clamp(value, 0.0, 100.0) + 0.5);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::filesystem::path UserSettingsFile::Path() {
    return SensibleDataFile::Path().parent_path() / "settings.json";
}

UserSettings UserSettingsFile::Decode(const std::string& text, std::string* problem) {
    const nlohmann::json json = ParseObject(text, problem);
    UserSettings settings;
    settings.musicVolume = Level(json, musicKey, settings.musicVolume);
    settings.soundEffectVolume = Level(json, soundEffectKey, settings.soundEffectVolume);
    if (const auto found = json.find(reducedMotionKey); found != json.end() && found->is_boolean()) {
        settings.reducedMotion = found->get<bool>();
    }
    return settings;
}

std::string UserSettingsFile::Encode(const UserSettings& settings, const std::string& previous) {
    nlohmann::json json = ParseObject(previous, nullptr);
    // Clamped here too, as the fields themselves accept values outside 0 to 100.
    json[musicKey] = std::clamp(settings.musicVolume, 0, 100);
    json[soundEffectKey] = std::clamp(settings.soundEffectVolume, 0, 100);
    json[reducedMotionKey] = settings.reducedMotion;
    return json.dump(2) + "\n";
}

UserSettings UserSettingsFile::Read(const std::filesystem::path& path, std::string* problem) {
    std::error_code error;
    // The error code overload does not throw, so a missing file gives the defaults without setting
    // problem.
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    return Decode(ReadText(path), problem);
}

void UserSettingsFile::Write(const std::filesystem::path& path, const UserSettings& settings) {
    std::error_code error;
    const std::string previous =
        std::filesystem::is_regular_file(path, error) ? ReadText(path) : std::string();
    const std::string text = Encode(settings, previous);
    Engine::FileSystem::WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
