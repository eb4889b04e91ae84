/*
 * Plays named sound groups by choosing one of a group's ready-made sources, setting its volume,
 * pitch and mute, and starting it. The constructor turns the assets into buses, groups and takes,
 * and hooks the playlist controller into the frame's update phase. A play goes from the name to a
 * group, then to its pool, which picks the index of the take whose source will sound. Groups refer
 * to their bus by index, so muting a bus walks the groups and sets their sources directly.
 * Playlist calls are passed on to the controller.
 */
#include "engine/audio/MixerSoundGroupBackend.hpp"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Playlist.hpp"
#include "engine/audio/SoundGroup.hpp"
#include "engine/core/Log.hpp"

namespace Engine {

namespace {

// The sizes are compared first, so std::equal cannot read past the end of b. The casts keep
// characters above 127 from reaching std::tolower as negative values, which it does not accept.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The same seeds every run, so headless runs choose the same takes.
constexpr std::uint32_t Seed = 0x50554c4c;

}  // namespace

MixerSoundGroupBackend::MixerSoundGroupBackend(Runtime& runtime, const std::vector<SoundGroup*>& groups,
                                               const std::vector<Playlist*>& playlists)
    : runtime_(runtime), system_(runtime.GetSubsystem<AudioSystem>()), random_(Seed) {
    AudioMixer& mixer = system_.audioMixer();
    groups_.reserve(groups.size());
    for (const SoundGroup* asset : groups) {
        // Groups that name the same bus, in whatever case, share one entry, spelled as the first
        // of them wrote it.
        int bus = FindBus(asset->bus);
        if (bus < 0) {
            AudioMixerGroup* mixerGroup = mixer.FindGroup(asset->bus);
            if (mixerGroup == nullptr) {
                mixerGroup = &mixer.AddGroup(asset->bus);
                mixer.ExposeVolume(*mixerGroup, asset->bus);
            }
            buses_.push_back({asset->bus, mixerGroup});
            bus = static_cast<int>(buses_.size()) - 1;
        }
        std::vector<Take> takes;
        for (const SoundGroup::Variation& variation : asset->variations) {
            // A weight of 2 makes two takes of the same clip, each with its own source, so the
            // clip fills two places in the pool and can overlap itself.
            for (int copy = 0; copy < variation.weight; ++copy) {
                auto source = std::make_unique<AudioSource>(system_);
                source->SetOutputAudioMixerGroup(buses_[static_cast<std::size_t>(bus)].mixerGroup);
                source->SetClip(variation.clip.get());
                takes.push_back({variation.clip.get(), std::move(source)});
            }
        }
        // Counted before the takes are moved into the group: the braces below are evaluated left
        // to right, so the vector would already be empty when the pool is built.
        const int count = static_cast<int>(takes.size());
        // The group's index is added to the seed, so pools differ from one another but repeat from
        // run to run as long as the groups keep their order.
        groups_.push_back(
            {asset, bus, false, std::move(takes),
             VariationPool(count, asset->randomized, Seed + static_cast<std::uint32_t>(groups_.size()))});
    }
    AudioMixerGroup* music = mixer.FindGroup("Playlists");
    if (music == nullptr) {
        music = &mixer.AddGroup("Playlists");
        mixer.ExposeVolume(*music, "Playlists");
    }
    playlists_ = std::make_unique<PlaylistController>(
        system_, music, std::vector<const Playlist*>(playlists.begin(), playlists.end()));
    warned_.reserve(16);
    hook_ = runtime_.AddHook(FramePhase::Update, [this] { playlists_->Update(); });
}

MixerSoundGroupBackend::~MixerSoundGroupBackend() {
    // The hook calls into playlists_, so it has to go before the members are destroyed.
    runtime_.RemoveHook(hook_);
}

MixerSoundGroupBackend::Group* MixerSoundGroupBackend::FindGroup(std::string_view name) {
    for (Group& group : groups_) {
        if (SameName(group.asset->id(), name)) {
            return &group;
        }
    }
    return nullptr;
}

int MixerSoundGroupBackend::FindBus(std::string_view name) const {
    for (std::size_t i = 0; i < buses_.size(); ++i) {
        if (SameName(buses_[i].name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The whole message is the key, so a group and a bus of the same name are each reported once.
void MixerSoundGroupBackend::WarnOnce(std::string_view what, std::string_view name) {
    std::string line = std::string(what).append(" \"").append(name).append("\" does not exist\n");
    if (std::find(warned_.begin(), warned_.end(), line) == warned_.end()) {
        Log::Warning(line);
        warned_.push_back(std::move(line));
    }
}

void MixerSoundGroupBackend::PlaySound(std::string_view name, float volume) {
    Group* group = FindGroup(name);
    if (group == nullptr) {
        WarnOnce("The sound group", name);
        return;
    }
    const double now = system_.dspTime();
    // Last played at 10.0 s, a top-to-bottom group goes on in its order at 14.9 s and starts over
    // at 15.0 s.
    if (!group->asset->randomized && now - group->lastPlay >= InactivityRefill) {
        group->pool.Refill();
    }
    // The pool asks this test which takes are still sounding. A negative answer drops the request
    // and leaves lastPlay as it was.
    const int take = group->pool.Choose(
        [group](int index) { return group->takes[static_cast<std::size_t>(index)].source->isPlaying(); });
    if (take < 0) {
        return;
    }
    AudioSource& source = *group->takes[static_cast<std::size_t>(take)].source;
    const SoundGroup& asset = *group->asset;
    // An asset volume of 0.8 played at 1.5 gives 1.2, which is held to 1.
    source.SetVolume(std::clamp(asset.volume * volume, 0.0f, 1.0f));
    // A fixed pitch draws nothing from random_, so it does not shift the pitches other groups get.
    if (asset.pitchMin != asset.pitchMax) {
        source.SetPitch(std::uniform_real_distribution<float>(asset.pitchMin, asset.pitchMax)(random_));
    } else {
        source.SetPitch(asset.pitchMin);
    }
    source.SetMute(group->muted);
    source.Play();
    // Recorded only once the take has been started, so a dropped request uses up no take.
    group->pool.Played(take);
    group->lastPlay = now;
}

void MixerSoundGroupBackend::RefillSoundGroupPool(std::string_view name) {
    if (Group* group = FindGroup(name)) {
        group->pool.Refill();
    } else {
        WarnOnce("The sound group", name);
    }
}

void MixerSoundGroupBackend::SetBusMute(std::string_view name, bool muted) {
    const int bus = FindBus(name);
    if (bus < 0) {
        WarnOnce("The sound bus", name);
        return;
    }
    buses_[static_cast<std::size_t>(bus)].muted = muted;
    // The flag is kept on the group as well, because PlaySound sets it on the source again at each
    // play.
    for (Group& group : groups_) {
        if (group.bus == bus) {
            group.muted = muted;
            for (Take& take : group.takes) {
                take.source->SetMute(muted);
            }
        }
    }
}

void MixerSoundGroupBackend::MuteBus(std::string_view bus) {
    SetBusMute(bus, true);
}

void MixerSoundGroupBackend::UnmuteBus(std::string_view bus) {
    SetBusMute(bus, false);
}

void MixerSoundGroupBackend::ChangePlaylistByName(std::string_view playlist, bool playFirstClip) {
    playlists_->ChangePlaylistByName(playlist, playFirstClip);
}

void MixerSoundGroupBackend::MutePlaylist() {
    playlists_->Mute();
}

void MixerSoundGroupBackend::UnmutePlaylist() {
    playlists_->Unmute();
}

void MixerSoundGroupBackend::FadePlaylistToVolume(float volume, float seconds) {
    playlists_->FadeToVolume(volume, seconds);
}

}  // namespace Engine
