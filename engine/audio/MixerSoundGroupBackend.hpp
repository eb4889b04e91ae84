#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/PlaylistController.hpp"
#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/audio/VariationPool.hpp"
#include "engine/core/Runtime.hpp"

namespace Engine {

class AudioMixerGroup;
class AudioSystem;
class Playlist;
class SoundGroup;

// The sound-group player on the mixer: each take of each group (a weighted take once per weight)
// has a source of its own, made when the player is; a play picks the take from the group's
// VariationPool, skipping takes still sounding. Each bus is a mixer group under the master (its
// volume exposed under the bus's name), the playlists play into a group "Playlists". Muting a bus
// mutes its groups' sources, which play on silently; unmuting it unmutes them all. A top-to-bottom
// group left unplayed for InactivityRefill seconds starts over from its first take. Group names
// compare without case. Nothing is allocated on a play. Ours because no packaged library plays sound
// groups by name.
class MixerSoundGroupBackend : public SoundGroupBackend {
public:
    MixerSoundGroupBackend(Runtime& runtime, const std::vector<SoundGroup*>& groups,
                           const std::vector<Playlist*>& playlists);
    ~MixerSoundGroupBackend() override;
    MixerSoundGroupBackend(const MixerSoundGroupBackend&) = delete;
    MixerSoundGroupBackend& operator=(const MixerSoundGroupBackend&) = delete;

    void PlaySound(std::string_view group, float volume) override;
    void RefillSoundGroupPool(std::string_view group) override;
    void MuteBus(std::string_view bus) override;
    void UnmuteBus(std::string_view bus) override;
    void ChangePlaylistByName(std::string_view playlist, bool playFirstClip) override;
    void MutePlaylist() override;
    void UnmutePlaylist() override;
    void FadePlaylistToVolume(float volume, float seconds) override;

    PlaylistController& playlists() { return *playlists_; }

    // Seconds without a play after which a top-to-bottom group starts again from its first take.
    static constexpr double InactivityRefill = 5.0;

private:
    struct Take {
        const AudioClip* clip;
        std::unique_ptr<AudioSource> source;
    };
    struct Group {
        const SoundGroup* asset;
        int bus;
        bool muted = false;
        std::vector<Take> takes;
        VariationPool pool;
        // DSP time of the group's last play; a top-to-bottom group idle this long starts over.
        double lastPlay = -InactivityRefill;
    };
    struct Bus {
        std::string name;
        AudioMixerGroup* mixerGroup;
        bool muted = false;
    };

    Group* FindGroup(std::string_view name);
    int FindBus(std::string_view name) const;
    void SetBusMute(std::string_view bus, bool muted);
    void WarnOnce(std::string_view what, std::string_view name);

    Runtime& runtime_;
    AudioSystem& system_;
    std::vector<Bus> buses_;
    std::vector<Group> groups_;
    std::unique_ptr<PlaylistController> playlists_;
    std::mt19937 random_;
    std::vector<std::string> warned_;
    Runtime::HookId hook_;
};

}  // namespace Engine
