/*
 * Plays one named playlist at a time on a pair of sequencers that swap roles at each change. The
 * outgoing one fades out while the other starts the new list at the current volume and mute
 * setting. Volume fades go to the active sequencer alone, while muting and the regular Update
 * reach both, since both can sound during a crossfade.
 */
#include "engine/audio/PlaylistController.hpp"

#include <cctype>

#include <fmt/format.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Playlist.hpp"
#include "engine/core/Log.hpp"

namespace Engine {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

PlaylistController::PlaylistController(AudioSystem& system, AudioMixerGroup* group,
                                       std::vector<const Playlist*> playlists)
    : system_(system), playlists_(std::move(playlists)) {
    for (auto& player : players_) {
        player = std::make_unique<ClipSequencer>(system, group);
    }
    clips_.reserve(64);
}

void PlaylistController::ChangePlaylistByName(std::string_view name, bool /*playFirstClip*/) {
    const Playlist* chosen = nullptr;
    // The search runs to the end, so if two names match, the later playlist wins.
    for (const Playlist* playlist : playlists_) {
        if (SameName(playlist->id(), name)) {
            chosen = playlist;
        }
    }
    if (chosen == nullptr) {
        Log::Error(std::string("There is no playlist named \"").append(name).append("\"\n"));
        return;
    }
    if (chosen == current_) {
        Log::Warning(std::string("The playlist \"").append(name).append("\" is already playing: ignored\n"));
        return;
    }
    current_ = chosen;
    const double crossfade = chosen->crossfade;
    // active_ is 0 or 1, so 1 - active_ names the other player; the fade must be sent before the
    // swap.
    players_[static_cast<std::size_t>(active_)]->FadeOutAndStop(crossfade);
    active_ = 1 - active_;
    // Without shuffle, the first clip and the next clip of a freshly loaded list are the same one.
    clips_.clear();
    for (const auto& clip : chosen->clips) {
        clips_.push_back(clip.get());
    }
    ClipSequencer& player = *players_[static_cast<std::size_t>(active_)];
    // The last argument is the index the loop returns to: with three clips, loopLast gives 2, so
    // only the last repeats, and otherwise 0 restarts the list.
    player.Start(clips_, chosen->loop, system_.dspSamples(), volume_, crossfade,
                 chosen->loopLast ? clips_.size() - 1 : 0);
    player.SetMute(muted_);
}

void PlaylistController::Mute() {
    muted_ = true;
    for (auto& player : players_) {
        player->SetMute(true);
    }
}

void PlaylistController::Unmute() {
    muted_ = false;
    for (auto& player : players_) {
        player->SetMute(false);
    }
}

void PlaylistController::FadeToVolume(float volume, double seconds) {
    if (volume < 0.0f || volume > 1.0f) {
        Log::Error(fmt::format("A playlist volume runs from 0 to 1, not {}\n", volume));
        return;
    }
    // Stores the target, not the level reached so far, so a playlist started in the middle of a
    // fade begins at the target.
    volume_ = volume;
    players_[static_cast<std::size_t>(active_)]->FadeVolume(volume, seconds <= 0.1 ? 0.0 : seconds);
}

void PlaylistController::Update() {
    for (auto& player : players_) {
        player->Update();
    }
}

}  // namespace Engine
