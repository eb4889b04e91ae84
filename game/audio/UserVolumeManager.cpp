/*
 * Turns the two saved percentages into fader levels in decibels. Each setter stores the clamped
 * level first, because Apply takes its values from the current settings and not from a parameter,
 * and saves last. Start applies the stored levels without saving.
 */
#include "game/audio/UserVolumeManager.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/save/UserSettings.hpp"

float UserVolumeManager::LevelToDecibels(int percent) {
    // Handled before the logarithm, which has no finite value at zero.
    if (percent <= 0) {
        return -80.0f;
    }
    // Levels above 100 count as 100, so the result is never above 0 dB; 50 gives about -6.02 and 1
    // gives -40.
    const double db = 20.0 * std::log10(static_cast<double>(std::min(percent, 100)) / 100.0);
    return static_cast<float>(std::max(db, -80.0));
}

void UserVolumeManager::Start() {
    Apply();
}

void UserVolumeManager::SetMusicVolume(int percent) {
    UserSettings::Current().musicVolume = std::clamp(percent, 0, 100);
    Apply();
    UserSettings::Current().Save();
}

void UserVolumeManager::SetSoundEffectVolume(int percent) {
    UserSettings::Current().soundEffectVolume = std::clamp(percent, 0, 100);
    Apply();
    UserSettings::Current().Save();
}

void UserVolumeManager::Apply() const {
    Engine::AudioMixer& mixer = Engine::Runtime::Current().GetSubsystem<Engine::AudioSystem>().audioMixer();
    // Faders the mixer does not have (no sound content) change nothing.
    const UserSettings& levels = UserSettings::Current();
    mixer.SetFloat("Playlists", LevelToDecibels(levels.musicVolume));
    const float effects = LevelToDecibels(levels.soundEffectVolume);
    mixer.SetFloat("Match Sounds", effects);
    mixer.SetFloat("UI Sounds", effects);
    // The channel manager's own user faders follow the same levels, to the whole dB.
    if (AudioManager* manager = AudioManager::instance()) {
        // UpdateMixerVolume takes an int; rounding keeps it nearest, so 80 %, about -1.94 dB, is
        // passed as -2 where a plain cast would give -1.
        manager->UpdateMixerVolume(UserControlledChannelType::Music,
                                   static_cast<int>(std::lround(LevelToDecibels(levels.musicVolume))));
        manager->UpdateMixerVolume(UserControlledChannelType::SoundEffect,
                                   static_cast<int>(std::lround(effects)));
    }
}
