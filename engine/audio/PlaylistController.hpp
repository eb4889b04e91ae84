#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/ClipSequencer.hpp"

namespace Engine {

class AudioMixerGroup;
class AudioSystem;
class Playlist;

// The music player of the sound-group player: one named playlist at a time, its clips joined on
// the sample by a ClipSequencer, the playlist before it crossfaded out on a second one. Ours because
// the playlists play on our mixer's clock.
class PlaylistController {
public:
    PlaylistController(AudioSystem& system, AudioMixerGroup* group, std::vector<const Playlist*> playlists);

    // Loads the playlist (names compare without case) and plays it from its first clip, crossfading
    // from the playlist before over the new one's crossfade time. The playlist already playing is
    // ignored with a warning; an unknown name is an error in the log, and nothing changes.
    void ChangePlaylistByName(std::string_view name, bool playFirstClip);
    // Sets the mute flag of the music: it plays on silently.
    void Mute();
    void Unmute();
    // Moves the music's volume (0 to 1) there linearly over `seconds`; 0.1 s or less sets it at
    // once. A target outside 0..1 is refused with an error in the log.
    void FadeToVolume(float volume, double seconds);
    void Update();

    const Playlist* current() const { return current_; }
    bool muted() const { return muted_; }

private:
    AudioSystem& system_;
    std::vector<const Playlist*> playlists_;
    std::array<std::unique_ptr<ClipSequencer>, 2> players_;
    int active_ = 0;
    const Playlist* current_ = nullptr;
    std::vector<const AudioClip*> clips_;
    float volume_ = 1.0f;
    bool muted_ = false;
};

}  // namespace Engine
