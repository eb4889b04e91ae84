#include "game/audio/UserVolumeManager.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"
#include "game/save/UserSettingsFile.hpp"

float UserVolumeManager::LevelToDecibels(int percent) {
    if (percent <= 0) {
        return -80.0f;
    }
    const double db = 20.0 * std::log10(static_cast<double>(std::min(percent, 100)) / 100.0);
    return static_cast<float>(std::max(db, -80.0));
}

void UserVolumeManager::Start() {
    std::string problem;
    settings_ = UserSettingsFile::Read(UserSettingsFile::Path(), &problem);
    if (!problem.empty()) {
        Engine::Log::Warning(problem + "; the default levels are used\n");
    }
    Apply();
}

void UserVolumeManager::SetMusicVolume(int percent) {
    settings_.musicVolume = std::clamp(percent, 0, 100);
    Apply();
    Write();
}

void UserVolumeManager::SetSoundEffectVolume(int percent) {
    settings_.soundEffectVolume = std::clamp(percent, 0, 100);
    Apply();
    Write();
}

void UserVolumeManager::Apply() const {
    Engine::AudioMixer& mixer = Engine::Runtime::Current().GetSubsystem<Engine::AudioSystem>().audioMixer();
    // Faders the mixer does not have (no sound content) change nothing.
    mixer.SetFloat("Playlists", LevelToDecibels(settings_.musicVolume));
    const float effects = LevelToDecibels(settings_.soundEffectVolume);
    mixer.SetFloat("Match Sounds", effects);
    mixer.SetFloat("UI Sounds", effects);
}

void UserVolumeManager::Write() const {
    if (FirebaseSensibleDataKeeper::HasInstance() && !FirebaseSensibleDataKeeper::Instance().KeepsFiles()) {
        return;
    }
    try {
        UserSettingsFile::Write(UserSettingsFile::Path(), settings_);
    } catch (const std::exception& failure) {
        Engine::Log::Error("settings.json not written: " + std::string(failure.what()) + "\n");
    }
}
