#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Runtime.hpp"

namespace Engine {

// What plays the game's sounds by group name: MixerSoundGroupBackend on the mixer, when the content
// has sound groups; otherwise the default backend, which writes each call to the log.
class SoundGroupBackend {
public:
    virtual ~SoundGroupBackend() = default;
    virtual void PlaySound(std::string_view group, float volume) = 0;
    virtual void RefillSoundGroupPool(std::string_view group) = 0;
    virtual void MuteBus(std::string_view bus) = 0;
    virtual void UnmuteBus(std::string_view bus) = 0;
    virtual void ChangePlaylistByName(std::string_view playlist, bool playFirstClip) = 0;
    virtual void MutePlaylist() = 0;
    virtual void UnmutePlaylist() = 0;
    virtual void FadePlaylistToVolume(float volume, float seconds) = 0;
};

// The sound-group player of the current Runtime: groups of variations played by name, buses
// ("Match Sounds", "UI Sounds") that can be muted, named music playlists.
class SoundGroupPlayer {
public:
    static void PlaySound(std::string_view group, float volume = 1.0f);
    static void RefillSoundGroupPool(std::string_view group);
    static void MuteBus(std::string_view bus);
    static void UnmuteBus(std::string_view bus);
    static void ChangePlaylistByName(std::string_view playlist, bool playFirstClip = true);
    // The music playlist player: mute and unmute (it plays on silently), fade its volume (0 to 1).
    static void MutePlaylist();
    static void UnmutePlaylist();
    static void FadePlaylistToVolume(float volume, float seconds);

    // Replaces the backend of the current Runtime (the mixer, or a recorder in tests).
    static void SetBackend(std::unique_ptr<SoundGroupBackend> backend);
};

// Holds the backend of one Runtime.
struct SoundGroupPlayerState : Subsystem {
    explicit SoundGroupPlayerState(Runtime& runtime);
    std::unique_ptr<SoundGroupBackend> backend;
};

}  // namespace Engine
