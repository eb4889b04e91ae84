/*
 * Routes each static sound call to the backend held by the current Runtime. A call goes from
 * SoundGroupPlayer through Backend() to whichever SoundGroupBackend the Runtime's
 * SoundGroupPlayerState owns, with its arguments unchanged. That state starts with a backend that
 * only writes log lines, so calls made before SetBackend have somewhere to go. Names travel as
 * string_view and nothing here stores them.
 */
#include "engine/audio/SoundGroupPlayer.hpp"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.hpp"

namespace Engine {

namespace {

// Sounds play on every tap and landing: the line is only formatted when someone reads it.
template <typename... Args>
void LogCall(fmt::format_string<Args...> format, Args&&... args) {
    if (Log::Enabled(LogLevel::Info)) {
        Log::Info(fmt::format(format, std::forward<Args>(args)...));
    }
}

// Writes every call to the log, so headless runs and tests can see what would sound.
class LoggingSoundGroupBackend : public SoundGroupBackend {
public:
    void PlaySound(std::string_view group, float volume) override {
        LogCall("Sound group \"{}\" played at volume {}", group, volume);
    }
    void RefillSoundGroupPool(std::string_view group) override {
        LogCall("Sound group \"{}\" variation pool refilled", group);
    }
    void MuteBus(std::string_view bus) override { LogCall("Sound bus \"{}\" muted", bus); }
    void UnmuteBus(std::string_view bus) override { LogCall("Sound bus \"{}\" unmuted", bus); }
    void ChangePlaylistByName(std::string_view playlist, bool playFirstClip) override {
        // The suffix shows the flag: a playlist "Menu" logs as `Playlist changed to "Menu", first
        // clip` when playFirstClip is true, and without the ending otherwise.
        LogCall("Playlist changed to \"{}\"{}", playlist, playFirstClip ? ", first clip" : "");
    }
    void MutePlaylist() override { LogCall("Playlist muted"); }
    void UnmutePlaylist() override { LogCall("Playlist unmuted"); }
    void FadePlaylistToVolume(float volume, float seconds) override {
        LogCall("Playlist fading to volume {} over {} s", volume, seconds);
    }
};

// Looked up anew for each call, so a replaced backend or another current Runtime takes effect at
// once. Use the reference for one call only: SetBackend destroys the object behind it.
SoundGroupBackend& Backend() {
    return *Runtime::Current().GetSubsystem<SoundGroupPlayerState>().backend;
}

}  // namespace

SoundGroupPlayerState::SoundGroupPlayerState(Runtime&)
    : backend(std::make_unique<LoggingSoundGroupBackend>()) {}

void SoundGroupPlayer::PlaySound(std::string_view group, float volume) {
    Backend().PlaySound(group, volume);
}
void SoundGroupPlayer::RefillSoundGroupPool(std::string_view group) {
    Backend().RefillSoundGroupPool(group);
}
void SoundGroupPlayer::MuteBus(std::string_view bus) {
    Backend().MuteBus(bus);
}
void SoundGroupPlayer::UnmuteBus(std::string_view bus) {
    Backend().UnmuteBus(bus);
}
void SoundGroupPlayer::ChangePlaylistByName(std::string_view playlist, bool playFirstClip) {
    Backend().ChangePlaylistByName(playlist, playFirstClip);
}

void SoundGroupPlayer::MutePlaylist() {
    Backend().MutePlaylist();
}
void SoundGroupPlayer::UnmutePlaylist() {
    Backend().UnmutePlaylist();
}
void SoundGroupPlayer::FadePlaylistToVolume(float volume, float seconds) {
    Backend().FadePlaylistToVolume(volume, seconds);
}

void SoundGroupPlayer::SetBackend(std::unique_ptr<SoundGroupBackend> backend) {
    // The assignment destroys the previous backend. The new one must not be null, because
    // Backend() dereferences it without a test.
    Runtime::Current().GetSubsystem<SoundGroupPlayerState>().backend = std::move(backend);
}

}  // namespace Engine
