/*
 * Plays, stops, pauses and mutes game sound on pools of audio sources, and joins music clips on
 * pairs of sources. AwakeRunMode must run first, since it builds the sources and registers the
 * manager. Sound effects go through SearchSubChannel to a source, and music requests go through
 * ProcessMusicRequest to a handle. Timed changes are built as tween sequences whose callbacks run
 * later and hold raw pointers to the manager, its sources and the music handles, so OnDestroy
 * kills them. A coroutine per playing music handle schedules the next clip on the audio clock
 * while the current one still sounds.
 */
#include "game/audio/AudioManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <climits>
#include <fmt/format.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSettings.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/audio/AudioChannelSettings.hpp"
#include "game/audio/MusicChannelSettings.hpp"

namespace {

// Play, pause, mute and unmute skip a fade shorter than this, while the stop functions use the
// larger stopThreshold. A fade of 0.07 s is therefore performed for a pause but skipped for a
// stop.
constexpr float playThreshold = 0.05f;
constexpr float stopThreshold = 0.1f;
constexpr float silenceDb = -80.0f;
constexpr const char* sequenceStarted = "Generic Audio Sequence Started\n";
constexpr const char* missingHandle =
    "This channel does not exist, please check Music Channel Settings and verify it\n";

// The manager of one Runtime.
struct AudioManagerInstance : Engine::Subsystem {
    explicit AudioManagerInstance(Engine::Runtime& /*runtime*/) {}
    // Null until a manager has run AwakeRunMode, and null again once that same manager is
    // destroyed.
    AudioManager* instance = nullptr;
};

// NaN is the mark for "no time given", which leaves 0 free as a real request for no fade. With a
// default of 2 s, NaN gives 2 and 0 gives 0.
float OrDefault(float time, float fallback) {
    return std::isnan(time) ? fallback : time;
}

std::string ChannelName(DesignControlledChannelType type) {
    return std::string(ToMemberName(type));
}

// Position and length in seconds, from sample counts, on the source's clip.
void Measure(const Engine::AudioSource& source, double& position, double& length) {
    // Without a clip both outputs keep the caller's values, so the caller must set them to
    // something usable first. At 44100 Hz, sample 44100 of a clip of 132300 samples gives position
    // 1 s and length 3 s.
    const Engine::AudioClip* clip = source.clip();
    if (clip == nullptr) {
        return;
    }
    position = static_cast<double>(source.timeSamples()) / clip->frequency();
    length = static_cast<double>(clip->samples()) / clip->frequency();
}

}  // namespace

// Only stores what it is given. The settings and the mixer are held as raw pointers and must
// outlive the manager, and the audio sources do not exist until AwakeRunMode.
AudioManager::AudioManager(std::map<DesignControlledChannelType, AudioChannelData> channels,
                           MusicChannelSettings* music, Engine::AudioMixer* mixer)
    : audioMixer(mixer), audioChannelDataCollection(std::move(channels)) {
    musicChannel.channelScriptable = music;
}

// Gives the manager registered with the current Runtime, which is null before AwakeRunMode and
// after OnDestroy, so callers must be ready for null.
AudioManager* AudioManager::instance() {
    return Engine::Runtime::Current().GetSubsystem<AudioManagerInstance>().instance;
}

// Looks the mixer up at the time of the call: the one given to the constructor wins, otherwise the
// audio system's own is used.
Engine::AudioMixer& AudioManager::Mixer() const {
    return audioMixer != nullptr
               ? *audioMixer
               : Engine::Runtime::Current().GetSubsystem<Engine::AudioSystem>().audioMixer();
}

// Builds the whole pool up front. Old sources are cleared first, so running it again replaces them
// instead of adding a second set; pointers to the old sources die with them.
void AudioManager::AwakeRunMode() {
    EnhancedBehaviour::AwakeRunMode();
    Engine::Runtime::Current().GetSubsystem<AudioManagerInstance>().instance = this;
    PrepareMusicChannel();
    for (auto& [type, channel] : audioChannelDataCollection) {
        channel.subChannelCollection.clear();
        const AudioChannelSettings& settings = *channel.channelScriptable;
        // The authored number is capped by the manager's own limit. It must not be negative,
        // because the cast for reserve would turn it into a huge size.
        const int count = std::min(settings.maxSubChannels, MaxSubChannelsPerChannel);
        channel.subChannelCollection.reserve(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index) {
            CreateNewSubChannel(channel.subChannelCollection, settings.audioMixerGroup);
        }
    }
}

void AudioManager::OnDestroy() {
    // Finds the sequences through the target set in NewSequence. Their callbacks use this manager
    // and its sources, so none may run after it is gone.
    Engine::TweenManager::Instance().Kill(*this);
    if (musicChannel.channelScriptable != nullptr) {
        // The handles live in the settings object, which the manager does not own and which can
        // outlast it. The coroutine and the setScheduleBack callback both hold this manager's
        // pointer, so they are removed here.
        for (auto& [index, handle] : musicChannel.channelScriptable->musicHandleDataCollection) {
            Engine::Timing::KillCoroutines(handle.routineHandle);
            handle.setScheduleBack = nullptr;
        }
    }
    auto& registered = Engine::Runtime::Current().GetSubsystem<AudioManagerInstance>().instance;
    // If another manager has registered since, its registration must stay, so only the manager's
    // own entry is cleared.
    if (registered == this) {
        registered = nullptr;
    }
}

// A type that was not given to the constructor makes at() throw std::out_of_range instead of
// adding an empty channel with null settings.
AudioChannelData& AudioManager::Channel(DesignControlledChannelType type) {
    return audioChannelDataCollection.at(type);
}

// Sequences of this class should be made here: the target set on them is what lets OnDestroy kill
// them. The caller still has to append steps and call Play.
Engine::Sequence AudioManager::NewSequence() {
    Engine::Sequence sequence = Engine::TweenManager::Instance().CreateSequence();
    sequence.SetTarget(*this);
    if (debugMode) {
        sequence.OnStart([] { Engine::Log::Info(sequenceStarted); });
    }
    return sequence;
}

float AudioManager::MixerLevel(DesignControlledChannelType type) const {
    // 0 dB is the answer if the mixer leaves the value unwritten.
    float db = 0.0f;
    Mixer().GetFloat(ToMemberName(type), db);
    return db;
}

// The callback starts the fade and the interval then holds the sequence for the same time, so
// whatever is appended next runs after the fade has ended. Without the interval a following Stop
// would cut the sound at the start of the fade.
void AudioManager::AppendMixerFade(Engine::Sequence& sequence, DesignControlledChannelType type, float db,
                                   float seconds) {
    sequence.AppendCallback(
        [this, type, db, seconds] { Mixer().FadeFloat(ToMemberName(type), db, seconds); });
    sequence.AppendInterval(seconds);
}

// The list owns its sources through unique_ptr, so a source keeps its address when the list grows.
// Sequences rely on this when they capture raw source pointers.
void AudioManager::CreateNewSubChannel(
    std::vector<std::unique_ptr<Engine::AudioSource>>& subChannelCollection,
    Engine::AudioMixerGroup* audioMixerGroup) {
    auto source = std::make_unique<Engine::AudioSource>();
    source->SetOutputAudioMixerGroup(audioMixerGroup);
    subChannelCollection.push_back(std::move(source));
}

Engine::AudioSource* AudioManager::AddNewSubChannel(AudioChannelData& staticChannelData) {
    const AudioChannelSettings& settings = *staticChannelData.channelScriptable;
    const auto count = static_cast<int>(staticChannelData.subChannelCollection.size());
    // The ceiling is the one AwakeRunMode already fills up to, so after preparation there is room
    // only if maxSubChannels has been raised since. The caller must handle null.
    if (count >= std::min(settings.maxSubChannels, MaxSubChannelsPerChannel)) {
        return nullptr;
    }
    CreateNewSubChannel(staticChannelData.subChannelCollection, settings.audioMixerGroup);
    if (debugMode) {
        Engine::Log::Info("Created a new sub channel for \n");
    }
    return staticChannelData.subChannelCollection.back().get();
}

namespace {

// A null list excludes nothing. The entries are positions in the sub-channel list.
bool Excluded(const std::vector<int>* exclusions, std::size_t index) {
    return exclusions != nullptr &&
           std::find(exclusions->begin(), exclusions->end(), static_cast<int>(index)) != exclusions->end();
}

}  // namespace

// Tries three choices in order: the first idle source, a newly made one, and last a source that is
// already playing, whose sound the caller will then replace. Null comes back only when all three
// fail, for example when every source is excluded and the channel is at its ceiling.
Engine::AudioSource* AudioManager::FindFirstFreeChannel(
    AudioChannelData& channelToUse, const Engine::AudioClip* clipToPlay,
    const std::vector<int>* subChannelIndexToExcludeCollection) {
    auto& sources = channelToUse.subChannelCollection;
    for (std::size_t index = 0; index < sources.size(); ++index) {
        if (!Excluded(subChannelIndexToExcludeCollection, index) && !sources[index]->isPlaying()) {
            return sources[index].get();
        }
    }
    if (Engine::AudioSource* grown = AddNewSubChannel(channelToUse)) {
        return grown;
    }
    return FindFirstBusyChannel(sources, clipToPlay, subChannelIndexToExcludeCollection);
}

Engine::AudioSource* AudioManager::FindFirstBusyChannel(
    const std::vector<std::unique_ptr<Engine::AudioSource>>& subChannelCollection,
    const Engine::AudioClip* clipToPlay, const std::vector<int>* subChannelIndexToExcludeCollection) {
    // First pass: a source already playing the same clip is preferred, so a repeated sound
    // replaces itself before it cuts off a different one.
    for (std::size_t index = 0; index < subChannelCollection.size(); ++index) {
        const auto& source = subChannelCollection[index];
        if (!Excluded(subChannelIndexToExcludeCollection, index) && source->isPlaying() &&
            source->clip() == clipToPlay) {
            return source.get();
        }
    }
    // Second pass: any playing source that is not excluded will do, lowest index first. If nothing
    // is playing, the result is null.
    for (std::size_t index = 0; index < subChannelCollection.size(); ++index) {
        if (!Excluded(subChannelIndexToExcludeCollection, index) &&
            subChannelCollection[index]->isPlaying()) {
            return subChannelCollection[index].get();
        }
    }
    return nullptr;
}

// Turns a mode into a source. A specific index is returned whether or not it is playing, and
// clipToPlay matters only when a busy source has to be chosen.
Engine::AudioSource* AudioManager::SearchSubChannel(DesignControlledChannelType channelToUse,
                                                    SubChannelMode subChannelModeToUse,
                                                    SubChannelIndex subChannelIndexToUse,
                                                    const Engine::AudioClip* clipToPlay) {
    AudioChannelData& channel = Channel(channelToUse);
    switch (subChannelModeToUse) {
        case SubChannelMode::UseSpecificSubChannel: {
            const int index = static_cast<int>(subChannelIndexToUse);
            // None lies below 0, so it ends here as null together with indices past the end of the
            // list.
            if (index < 0 || index >= static_cast<int>(channel.subChannelCollection.size())) {
                return nullptr;
            }
            return channel.subChannelCollection[static_cast<std::size_t>(index)].get();
        }
        case SubChannelMode::FindFirstBusy:
            return FindFirstBusyChannel(channel.subChannelCollection, clipToPlay, nullptr);
        case SubChannelMode::FindFirstFree:
            return FindFirstFreeChannel(channel, clipToPlay, nullptr);
    }
    return nullptr;
}

void AudioManager::PlayGenericAudioClip(Engine::AudioSource& subChannelToUse,
                                        const Engine::AudioClip* clipToPlay, bool inLoop) {
    subChannelToUse.SetLoop(inLoop);
    subChannelToUse.SetClip(clipToPlay);
    subChannelToUse.Play();
}

SubChannelIndex AudioManager::PlayGenericAudio(DesignControlledAudioPacket& audioPacketToPlay,
                                               float fadeOutTime, float fadeInTime) {
    if (audioPacketToPlay.clipToPlay == nullptr) {
        return SubChannelIndex::None;
    }
    // Written into the caller's own packet: on a dynamic channel its mode and loop flag are
    // overwritten and stay changed after the call. Looping is turned off because the source is
    // chosen by the search, not by the caller.
    if (!audioPacketToPlay.IsNotDynamicChannel()) {
        audioPacketToPlay.subChannelMode = SubChannelMode::FindFirstFree;
        audioPacketToPlay.inLoop = false;
    }
    Engine::AudioSource* source =
        SearchSubChannel(audioPacketToPlay.channelType, audioPacketToPlay.subChannelMode,
                         audioPacketToPlay.subChannelIndex, audioPacketToPlay.clipToPlay);
    if (source == nullptr) {
        Engine::Log::Error("There are not enough sub channel in " +
                           ChannelName(audioPacketToPlay.channelType) +
                           " Static Channel or there is an issue with SearchSubChannel Algorithm\n");
        return SubChannelIndex::None;
    }
    const AudioChannelData& channel = Channel(audioPacketToPlay.channelType);
    const float fadeOut = OrDefault(fadeOutTime, channel.channelScriptable->fadeOutDefaultTime);
    const float fadeIn = OrDefault(fadeInTime, channel.channelScriptable->fadeInDefaultTime);

    Engine::Sequence sequence = NewSequence();
    // An idle source has nothing to fade, so its clip starts straight away and its volume is left
    // as it is. The flag is kept because only a source that was faded down needs its volume
    // brought back up.
    const bool fadedOut = fadeOut >= playThreshold && source->isPlaying();
    if (fadedOut) {
        sequence.AppendCallback([source, fadeOut] { source->FadeVolume(0.0f, fadeOut); });
        sequence.AppendInterval(fadeOut);
    }
    // Copied out of the packet because the callback may run after the caller's packet is gone.
    const Engine::AudioClip* clip = audioPacketToPlay.clipToPlay;
    const bool loop = audioPacketToPlay.inLoop;
    sequence.AppendCallback([source, clip, loop] { PlayGenericAudioClip(*source, clip, loop); });
    if (fadedOut && fadeIn >= playThreshold) {
        sequence.AppendCallback([source, fadeIn] { source->FadeVolume(1.0f, fadeIn); });
        sequence.AppendInterval(fadeIn);
    } else if (fadedOut) {
        // Faded down without a fade back up: the new clip comes in at full volume, not silent.
        sequence.AppendCallback([source] { source->SetVolume(1.0f); });
    }
    sequence.Play();

    // Recovers the index from the pointer. The loop ends because the source came from this
    // channel's list, including one that was just added at the back.
    int index = 0;
    while (channel.subChannelCollection[static_cast<std::size_t>(index)].get() != source) {
        ++index;
    }
    return ToSubChannelIndex(index);
}

// Stops one source, either at once or after fading its own volume, so the channel's other sounds
// and the mixer level are untouched.
void AudioManager::StopGenericSubChannel(DesignControlledChannelType channelToStop,
                                         SubChannelIndex subChannelToStop, float fadeOutTime) {
    AudioChannelData& channel = Channel(channelToStop);
    const int index = static_cast<int>(subChannelToStop);
    // Below 0 (None) is no sub-channel either.
    if (index < 0 || index >= static_cast<int>(channel.subChannelCollection.size())) {
        Engine::Log::Error("You are trying to stop a sub channel that does not exist in " +
                           ChannelName(channelToStop) + "\n");
        return;
    }
    Engine::AudioSource* source = channel.subChannelCollection[static_cast<std::size_t>(index)].get();
    const float fadeOut = OrDefault(fadeOutTime, channel.channelScriptable->fadeOutDefaultTime);
    if (fadeOut >= stopThreshold && source->isPlaying()) {
        Engine::Sequence sequence = NewSequence();
        sequence.AppendCallback([source, fadeOut] { source->FadeVolume(0.0f, fadeOut); });
        sequence.AppendInterval(fadeOut);
        // The volume goes back to 1 only after Stop, so the reset is not heard and the next clip
        // on this source does not start silent.
        sequence.AppendCallback([source] {
            source->Stop();
            source->SetLoop(false);
            source->SetVolume(1.0f);
        });
        sequence.Play();
        return;
    }
    source->Stop();
    source->SetLoop(false);
}

// Stops the whole channel by fading its mixer level, not the single sources. The level is then
// brought to the scene's listed volume, or to 0 dB for an unlisted scene, whatever it was before.
void AudioManager::StopGenericChannel(DesignControlledChannelType channelToStop, float fadeOutTime) {
    AudioChannelData& channel = Channel(channelToStop);
    const AudioChannelSettings& settings = *channel.channelScriptable;
    const float fadeOut = OrDefault(fadeOutTime, settings.fadeOutDefaultTime);
    const auto listed =
        settings.startingSceneVolumeCollection.find(Engine::SceneManager::GetActiveScene().name());
    const float restore = listed == settings.startingSceneVolumeCollection.end() ? 0.0f : listed->second;
    if (fadeOut < stopThreshold) {
        for (const auto& source : channel.subChannelCollection) {
            if (source->isPlaying()) {
                source->Stop();
                source->SetLoop(false);
            }
        }
        Mixer().SetFloat(ToMemberName(channelToStop), restore);
        return;
    }
    // The fade time is used twice, down and back up: with 2 s the sources stop after 2 s and the
    // level is restored after 4 s.
    Engine::Sequence sequence = NewSequence();
    AppendMixerFade(sequence, channelToStop, silenceDb, fadeOut);
    // The sources are chosen now, not when the fade ends, so a source that was idle at the time of
    // the call gets no Stop from this sequence.
    for (const auto& source : channel.subChannelCollection) {
        if (source->isPlaying()) {
            sequence.AppendCallback([playing = source.get()] {
                playing->Stop();
                playing->SetLoop(false);
            });
        }
    }
    AppendMixerFade(sequence, channelToStop, restore, fadeOut);
    sequence.Play();
}

// Pauses the sources that are playing now. With a fade the mixer level goes down, the sources
// pause, and the level comes back up while they are silent, so the whole sequence takes twice the
// fade time.
void AudioManager::PauseGenericChannel(DesignControlledChannelType channelToStop, float fadeOutTime) {
    AudioChannelData& channel = Channel(channelToStop);
    const float fadeOut = OrDefault(fadeOutTime, channel.channelScriptable->fadeOutDefaultTime);
    if (fadeOut < playThreshold) {
        for (const auto& source : channel.subChannelCollection) {
            if (source->isPlaying()) {
                source->Pause();
            }
        }
        return;
    }
    // Must be read before the fade starts, since the level is at silenceDb by the time it has to
    // be restored.
    const float level = MixerLevel(channelToStop);
    Engine::Sequence sequence = NewSequence();
    AppendMixerFade(sequence, channelToStop, silenceDb, fadeOut);
    for (const auto& source : channel.subChannelCollection) {
        if (source->isPlaying()) {
            sequence.AppendCallback([playing = source.get()] { playing->Pause(); });
        }
    }
    AppendMixerFade(sequence, channelToStop, level, fadeOut);
    sequence.Play();
}

void AudioManager::UnPauseGenericChannel(DesignControlledChannelType channelToStop, float fadeInTime) {
    AudioChannelData& channel = Channel(channelToStop);
    Engine::Sequence sequence = NewSequence();
    // No record is kept of which sources were paused, so the whole channel is told to resume.
    for (const auto& source : channel.subChannelCollection) {
        sequence.AppendCallback([paused = source.get()] { paused->UnPause(); });
    }
    const float fadeIn = OrDefault(fadeInTime, channel.channelScriptable->fadeInDefaultTime);
    if (fadeIn >= playThreshold) {
        AppendMixerFade(sequence, channelToStop, MixerLevel(channelToStop), fadeIn);
    }
    sequence.Play();
}

// Changes only the mixer level. The sources play on silently and keep their positions, unlike a
// pause.
void AudioManager::MuteGenericChannel(DesignControlledChannelType channelToStop, float fadeOutTime) {
    const float fadeOut =
        OrDefault(fadeOutTime, Channel(channelToStop).channelScriptable->fadeOutDefaultTime);
    // Without a fade the level changes at once: a mute asked for is never dropped.
    if (fadeOut < playThreshold) {
        Mixer().SetFloat(ToMemberName(channelToStop), silenceDb);
        return;
    }
    Engine::Sequence sequence = NewSequence();
    AppendMixerFade(sequence, channelToStop, silenceDb, fadeOut);
    sequence.Play();
}

// The target is 0 dB, not the level from before the mute and not the scene's starting volume that
// StopGenericChannel uses.
void AudioManager::UnMuteGenericChannel(DesignControlledChannelType channelToStop, float fadeInTime) {
    const float fadeIn = OrDefault(fadeInTime, Channel(channelToStop).channelScriptable->fadeInDefaultTime);
    if (fadeIn < playThreshold) {
        Mixer().SetFloat(ToMemberName(channelToStop), 0.0f);
        return;
    }
    Engine::Sequence sequence = NewSequence();
    AppendMixerFade(sequence, channelToStop, 0.0f, fadeIn);
    sequence.Play();
}

// The number is passed on unscaled: -20 sets the mixer parameter to -20.
void AudioManager::UpdateMixerVolume(UserControlledChannelType audioChannelType, int newValue) {
    Mixer().SetFloat(ToMemberName(audioChannelType), static_cast<float>(newValue));
}

// Takes the clips away from the sources but keeps the sources, so the channels can be used again
// without another AwakeRunMode.
void AudioManager::ResetGenericAudio() {
    for (auto& [type, channel] : audioChannelDataCollection) {
        for (const auto& source : channel.subChannelCollection) {
            source->SetClip(nullptr);
        }
    }
}

// ---- The music channel ----

void AudioManager::PrepareMusicChannel() {
    musicChannel.subChannelCollection.clear();
    MusicChannelSettings* settings = musicChannel.channelScriptable;
    if (settings == nullptr) {
        return;
    }
    for (auto& [index, handle] : settings->musicHandleDataCollection) {
        CreateNewSubChannel(musicChannel.subChannelCollection, settings->audioMixerGroup);
        CreateNewSubChannel(musicChannel.subChannelCollection, settings->audioMixerGroup);
        // The handles belong to the settings and may still carry state from earlier use, which
        // would not match the new, silent sources.
        handle.currentChannelState = MusicChannelState::Free;
        handle.scheduledIndex = SubChannelIndex::None;
    }
}

// Throws std::out_of_range for a bad index. None is negative, becomes a huge number in the cast
// and is caught the same way.
Engine::AudioSource& AudioManager::MusicSource(SubChannelIndex index) const {
    return *musicChannel.subChannelCollection.at(static_cast<std::size_t>(index));
}

// Checks the whole clip list before touching a handle, applies the packet's own mode to its
// channel, then its side effects to other channels. Music settings must be present. The fades are
// worked out once, so the other channels follow the same times as the one that plays.
void AudioManager::PlayMusic(const MusicAudioPacket& chosenMusicAudioPacket) {
    const MusicAudioPacket& packet = chosenMusicAudioPacket;
    auto& handles = musicChannel.channelScriptable->musicHandleDataCollection;
    const auto found = handles.find(packet.subChannelIndex);
    if (found == handles.end()) {
        Engine::Log::Error(missingHandle);
        return;
    }
    // A join fraction of 0 or less would never start what follows: the list is refused whole.
    for (std::size_t index = 0; index < packet.musicAudioClipCollection.size(); ++index) {
        const MusicAudioClip& clip = packet.musicAudioClipCollection[index];
        // The first clip's inTime is not checked because nothing comes before it to join. Written
        // as a negated comparison, the test refuses NaN as well.
        if ((index > 0 && !(clip.inTime > 0.0f)) || (clip.loop && !(clip.inTimeLoop > 0.0f))) {
            Engine::Log::Error("The music clip " + std::to_string(index) +
                               " joins at a fraction of 0 or less, so the list is not played\n");
            return;
        }
    }
    const MusicChannelSettings& settings = *musicChannel.channelScriptable;
    const Fade fadeOut = packet.overrideFadeOut
                             ? Fade{packet.fadeOutTime, packet.fadeOutVolume}
                             : Fade{settings.fadeOutDefaultTime, settings.fadeOutDefaultVolumeTarget};
    const Fade fadeIn = packet.overrideFadeIn
                            ? Fade{packet.fadeInTime, packet.fadeInVolumeTarget}
                            : Fade{settings.fadeInDefaultTime, settings.fadeInDefaultVolumeTarget};
    switch (packet.musicMode) {
        case MusicMode::Restart:
            ProcessMusicRequest(MusicRequest::Restart, found->second, &packet.musicAudioClipCollection,
                                fadeOut, fadeIn);
            break;
        case MusicMode::UnPause:
            ProcessMusicRequest(MusicRequest::UnPause, found->second, &packet.musicAudioClipCollection,
                                fadeOut, fadeIn);
            break;
        case MusicMode::UnMute:
            ProcessMusicRequest(MusicRequest::UnMute, found->second, &packet.musicAudioClipCollection,
                                fadeOut, fadeIn);
            break;
        // These modes do nothing on the packet's own channel; they take effect only through
        // musicModeDataCollection, where in turn the playing modes do nothing.
        case MusicMode::Stop:
        case MusicMode::Pause:
        case MusicMode::Mute:
            break;
    }
    for (const MusicModeData& effect : packet.musicModeDataCollection) {
        if (effect.subChannelIndex == packet.subChannelIndex) {
            Engine::Log::Error(
                "You can't apply these kind of effects on the same channel you use for Play your Music\n");
            // A bad entry is skipped, and the remaining effects are still applied.
            continue;
        }
        const auto other = handles.find(effect.subChannelIndex);
        if (other == handles.end()) {
            Engine::Log::Error(missingHandle);
            continue;
        }
        switch (effect.musicMode) {
            case MusicMode::Mute:
                ProcessMusicRequest(MusicRequest::Mute, other->second, nullptr, fadeOut, fadeIn);
                break;
            case MusicMode::Pause:
                ProcessMusicRequest(MusicRequest::Pause, other->second, nullptr, fadeOut, fadeIn);
                break;
            case MusicMode::Stop:
                ProcessMusicRequest(MusicRequest::Stop, other->second, nullptr, fadeOut, fadeIn);
                break;
            case MusicMode::Restart:
            case MusicMode::UnPause:
            case MusicMode::UnMute:
                break;
        }
    }
}

// Sends a request without clips to one handle or to all of them, with the default fades. A single
// index must exist: at() throws for a missing one, whereas PlayMusic logs an error.
void AudioManager::ForEachHandle(SubChannelIndex channelToStop, MusicRequest request) {
    if (channelToStop == SubChannelIndex::None) {
        Engine::Log::Error("Are you fucking kidding me duuuude\n");
        return;
    }
    const MusicChannelSettings& settings = *musicChannel.channelScriptable;
    const Fade fadeOut{settings.fadeOutDefaultTime, settings.fadeOutDefaultVolumeTarget};
    const Fade fadeIn{settings.fadeInDefaultTime, settings.fadeInDefaultVolumeTarget};
    auto& handles = musicChannel.channelScriptable->musicHandleDataCollection;
    if (channelToStop == SubChannelIndex::All) {
        for (auto& [index, handle] : handles) {
            ProcessMusicRequest(request, handle, nullptr, fadeOut, fadeIn);
        }
        return;
    }
    ProcessMusicRequest(request, handles.at(channelToStop), nullptr, fadeOut, fadeIn);
}

void AudioManager::StopMusic(SubChannelIndex channelToStop) {
    ForEachHandle(channelToStop, MusicRequest::Stop);
}

void AudioManager::PauseMusic(SubChannelIndex channelToStop) {
    ForEachHandle(channelToStop, MusicRequest::Pause);
}

// No clips are passed, so this can resume a paused channel or fade a muted one back in, but it
// cannot start music on a Free one.
void AudioManager::UnPauseMusic(SubChannelIndex channelToStop) {
    ForEachHandle(channelToStop, MusicRequest::UnPause);
}

void AudioManager::ResetMusic() {
    for (auto& [index, handle] : musicChannel.channelScriptable->musicHandleDataCollection) {
        // The coroutine and the sequence go first, because either could still put a clip on a
        // source or start it after the clips are cleared below.
        Engine::Timing::KillCoroutines(handle.routineHandle);
        handle.musicSequence.Kill(false);
    }
    for (const auto& source : musicChannel.subChannelCollection) {
        source->SetClip(nullptr);
    }
}

// Turns a request into one sequence, chosen by the handle's state at the time of the call. A new
// request replaces the handle's running sequence, so two never fade the same pair of sources. The
// handle must stay at its address until the sequence ends, as the callbacks point to it.
void AudioManager::ProcessMusicRequest(MusicRequest request, MusicHandleData& handle,
                                       const std::vector<MusicAudioClip>* clips, Fade fadeOut, Fade fadeIn) {
    const bool hasClips = clips != nullptr && !clips->empty();
    if (request == MusicRequest::Restart && !hasClips) {
        return;
    }
    if (handle.musicSequence.IsActive() && handle.musicSequence.IsPlaying()) {
        handle.musicSequence.Pause();
        handle.musicSequence.Kill(false);
    }
    const MusicChannelState state = handle.currentChannelState;
    MusicHandleData* target = &handle;
    Engine::Sequence sequence = NewSequence();
    MusicChannelState startState = MusicChannelState::Running;
    // The new state is normally set when the sequence starts, so a request that comes during the
    // fade already sees it. Stop is the exception and sets its state at the end.
    bool setsStateOnStart = true;
    switch (request) {
        case MusicRequest::Restart:
            // Scheduling ends before the fade-out, so that no join can start a new clip while the
            // old music fades. The sources stop after the fade, and only then does the new list
            // begin.
            sequence.AppendCallback([this, target] { StopScheduling(*target); });
            AppendFade(sequence, handle, fadeOut);
            sequence.AppendCallback([this, target] { StopMusiChannelNew(*target); });
            AppendPlayOnMusicChannel(sequence, handle, *clips);
            AppendFade(sequence, handle, fadeIn);
            break;
        case MusicRequest::UnPause:
        case MusicRequest::UnMute:
            if (state == MusicChannelState::Free) {
                if (!hasClips) {
                    return;
                }
                AppendPlayOnMusicChannel(sequence, handle, *clips);
            } else if (state == MusicChannelState::Running) {
                if (request == MusicRequest::UnMute) {
                    // The music is already audible, so no fade is added.
                    break;
                }
                if (!hasClips) {
                    return;
                }
            } else if (state == MusicChannelState::Paused) {
                sequence.AppendCallback([this, target] { UnPauseMusicChannel(*target); });
            }
            if (!(request == MusicRequest::UnMute && state == MusicChannelState::Running)) {
                AppendFade(sequence, handle, fadeIn);
            }
            break;
        case MusicRequest::Stop:
            sequence.AppendCallback([this, target] { StopScheduling(*target); });
            AppendFade(sequence, handle, fadeOut);
            sequence.AppendCallback([this, target] { StopMusiChannelNew(*target); });
            setsStateOnStart = false;
            // Free is set only after the sources have stopped. Until then a further request sees
            // the earlier state and does not take the channel for empty.
            sequence.OnComplete([target] { target->currentChannelState = MusicChannelState::Free; });
            break;
        case MusicRequest::Pause:
            // The coroutine is held before the fade, so it cannot schedule the next clip while the
            // channel is on its way to a pause.
            sequence.AppendCallback([target] {
                if (target->routineHandle.IsValid()) {
                    Engine::Timing::PauseCoroutines(target->routineHandle);
                }
            });
            AppendFade(sequence, handle, fadeOut);
            sequence.AppendCallback([this, target] { PauseMusicChannel(*target); });
            // Pausing an empty channel leaves it Free. Marked Paused, a later UnPause with clips
            // would try to resume sources that have nothing to play, and would not start the list.
            startState =
                state == MusicChannelState::Free ? MusicChannelState::Free : MusicChannelState::Paused;
            break;
        case MusicRequest::Mute:
            if (state != MusicChannelState::Muted) {
                AppendFade(sequence, handle, fadeOut);
            }
            // Muted means running without being heard, so a paused channel is resumed here, after
            // its fade-out.
            if (state == MusicChannelState::Paused) {
                sequence.AppendCallback([this, target] { UnPauseMusicChannel(*target); });
            }
            startState = MusicChannelState::Muted;
            break;
    }
    if (setsStateOnStart) {
        sequence.OnStart([target, startState] { target->currentChannelState = startState; });
    }
    // Kept so that the next request or ResetMusic can kill it.
    handle.musicSequence = sequence;
    sequence.Play();
}

void AudioManager::AppendFade(Engine::Sequence& sequence, MusicHandleData& handle, Fade fade) {
    // Here the time must be above the threshold: exactly 0.05 s is skipped, as is NaN. A skipped
    // fade leaves the volumes as they are, since nothing else in this function sets them.
    if (!(fade.time > playThreshold)) {
        return;
    }
    Engine::AudioSource* first = &MusicSource(handle.firstChannelIndex);
    Engine::AudioSource* second = &MusicSource(handle.secondChannelIndex);
    // Both sources are faded because either may be the one that sounds, and near a join both do.
    sequence.AppendCallback([first, second, fade] {
        first->FadeVolume(fade.volume, fade.time);
        second->FadeVolume(fade.volume, fade.time);
    });
    sequence.AppendInterval(fade.time);
}

// The list must not be empty, since front() is read. It is copied into the callback because that
// runs after any fade-out, when the caller's packet may be gone. The first clip always begins on
// the handle's first source, which is where MusicSequenceCO expects it.
void AudioManager::AppendPlayOnMusicChannel(Engine::Sequence& sequence, MusicHandleData& handle,
                                            const std::vector<MusicAudioClip>& clips) {
    MusicHandleData* target = &handle;
    sequence.AppendCallback([this, target, clips] {
        Engine::AudioSource& first = MusicSource(target->firstChannelIndex);
        if (first.clip() != clips.front().audioClip) {
            first.SetClip(clips.front().audioClip);
        }
        first.Play();
        target->routineHandle = Engine::Timing::RunCoroutine(
            MusicSequenceCO(clips, target), Engine::Segment::Update, "AudioManager Music Sequence");
    });
}

// Clearing setScheduleBack and scheduledIndex along with the coroutine matters: otherwise a later
// UnPauseMusicChannel could schedule a clip from the old list.
void AudioManager::StopScheduling(MusicHandleData& handle) {
    Engine::Timing::KillCoroutines(handle.routineHandle);
    handle.setScheduleBack = nullptr;
    handle.scheduledIndex = SubChannelIndex::None;
}

void AudioManager::StopMusiChannelNew(MusicHandleData& handle) {
    MusicSource(handle.firstChannelIndex).Stop();
    MusicSource(handle.secondChannelIndex).Stop();
}

// A source waiting for its scheduled start is stopped, not paused: the audio clock runs on during
// the pause, so its start time would be out of date. UnPauseMusicChannel schedules it again.
// Sources that are not waiting are paused and keep their positions.
void AudioManager::PauseMusicChannel(MusicHandleData& handle) {
    Engine::AudioSource& first = MusicSource(handle.firstChannelIndex);
    Engine::AudioSource& second = MusicSource(handle.secondChannelIndex);
    if (handle.scheduledIndex == handle.firstChannelIndex) {
        first.Stop();
        second.Pause();
        return;
    }
    first.Pause();
    if (handle.scheduledIndex == handle.secondChannelIndex) {
        second.Stop();
    } else {
        second.Pause();
    }
}

// Mirrors PauseMusicChannel and relies on scheduledIndex being unchanged since. The source that
// was playing resumes first, then the waiting one gets a new start time from setScheduleBack,
// worked out from the position where the music was paused.
void AudioManager::UnPauseMusicChannel(MusicHandleData& handle) {
    if (handle.routineHandle.IsValid()) {
        Engine::Timing::ResumeCoroutines(handle.routineHandle);
    }
    Engine::AudioSource& first = MusicSource(handle.firstChannelIndex);
    Engine::AudioSource& second = MusicSource(handle.secondChannelIndex);
    if (handle.scheduledIndex == handle.firstChannelIndex) {
        second.UnPause();
        if (handle.setScheduleBack) {
            handle.setScheduleBack();
        }
        return;
    }
    first.UnPause();
    if (handle.scheduledIndex == handle.secondChannelIndex) {
        if (handle.setScheduleBack) {
            handle.setScheduleBack();
        }
    } else {
        second.UnPause();
    }
}

// Plays the list by alternating between the handle's two sources. For each join it waits, frame by
// frame, until the current clip reaches the join fraction, with the other source scheduled ahead
// on the audio clock so the start does not depend on frame timing. The list is taken by value
// because a reference could dangle once the coroutine is suspended.
Engine::Routine AudioManager::MusicSequenceCO(std::vector<MusicAudioClip> musicAudioClipCollection,
                                              MusicHandleData* chosenMusicHandleData) {
    const std::vector<MusicAudioClip>& clips = musicAudioClipCollection;
    MusicHandleData& handle = *chosenMusicHandleData;
    SubChannelIndex current = handle.firstChannelIndex;
    SubChannelIndex next = handle.secondChannelIndex;
    std::size_t clipIndex = 0;
    int repetition = 0;
    while (clipIndex < clips.size()) {
        // The next join: a repetition of the looping clip, or the next clip.
        const MusicAudioClip& playing = clips[clipIndex];
        // loopNumbers counts the repeats after the first play: 3 gives four plays in all. 0 stands
        // for looping without a practical end, by way of INT_MAX.
        const int repetitions = playing.loop ? (playing.loopNumbers == 0 ? INT_MAX : playing.loopNumbers) : 0;
        float fraction = 0.0f;
        const Engine::AudioClip* clip = nullptr;
        const bool isRepetition = repetition < repetitions;
        if (isRepetition) {
            ++repetition;
            fraction = playing.inTimeLoop;
            clip = playing.audioClip;
            if (debugMode) {
                Engine::Log::Error("Waiting for the next loop iteration to be played\n");
            }
        } else {
            // Repeats are used up, so the next clip decides the join, with its own inTime. After
            // the last clip the coroutine ends and that clip simply plays out.
            ++clipIndex;
            repetition = 0;
            if (clipIndex >= clips.size()) {
                break;
            }
            fraction = clips[clipIndex].inTime;
            clip = clips[clipIndex].audioClip;
            if (debugMode) {
                Engine::Log::Error("Waiting for the next clip to be played\n");
            }
        }

        Engine::AudioSource& currentSource = MusicSource(current);
        Engine::AudioSource& nextSource = MusicSource(next);
        double position = 0.0;
        // A length of 1 keeps the division below defined if the source has no clip and Measure
        // writes nothing.
        double length = 1.0;
        Measure(currentSource, position, length);
        while (position / length < fraction) {
            // The next source may still be playing the tail of the clip before the last join, so
            // its clip is changed only once it has gone quiet. Until then the test is repeated
            // each frame.
            if (nextSource.clip() != clip && !nextSource.isPlaying()) {
                nextSource.SetClip(clip);
            }
            // scheduledIndex lets a join be scheduled once only; without it the start time would
            // be set again on later frames.
            if (!nextSource.isPlaying() && handle.scheduledIndex == SubChannelIndex::None) {
                handle.scheduledIndex = next;
                const double now = Engine::AudioSettings::dspTime();
                // The start is now plus the time left until the join point. At clock 500, 30 s
                // into a 100 s clip with a fraction of 0.9, that is 500 + 90 - 30 = 560.
                const double at = now + length * fraction - position;
                nextSource.PlayScheduled(at);
                // Repeats the same sum with the clock and position at the moment of resuming. The
                // two indices are captured by value because the coroutine swaps them after the
                // join.
                handle.setScheduleBack = [this, chosenMusicHandleData, current, next, fraction] {
                    chosenMusicHandleData->scheduledIndex = next;
                    double backPosition = 0.0;
                    double backLength = 1.0;
                    Measure(MusicSource(current), backPosition, backLength);
                    const double backNow = Engine::AudioSettings::dspTime();
                    const double backAt = backNow + backLength * fraction - backPosition;
                    MusicSource(next).PlayScheduled(backAt);
                    if (debugMode) {
                        Engine::Log::Error(fmt::format(
                            "Schedule has been set back to {} with this Dsp Time {} with "
                            "this Join Time Percent {} with this Clip Length {} with "
                            "this Current Clip Position {} = {}\n",
                            ToMemberName(next), backNow, fraction, backLength, backPosition, backAt));
                    }
                };
                if (debugMode && !isRepetition) {
                    Engine::Log::Error(
                        fmt::format("Schedule has been set to {} with this Dsp Time {} with this "
                                    "Join Time Percent {} with this Clip Length {} with this "
                                    "Current Clip Position {} = {}\n",
                                    ToMemberName(next), now, fraction, length, position, at));
                }
            }
            // A clip that ends or is stopped may never be measured at the join fraction, above all
            // with a fraction of 1, so the wait ends here too instead of going on for ever.
            if (!currentSource.isPlaying()) {
                break;
            }
            co_yield Engine::Timing::WaitForOneFrame;
            Measure(currentSource, position, length);
        }
        if (debugMode) {
            Engine::Log::Error(fmt::format(
                "Effective wait time percent has been {} The Clip started at {} on this "
                "channel {}\n",
                position / length, Engine::AudioSettings::dspTime(), ToMemberName(handle.scheduledIndex)));
        }
        // The scheduled source now counts as the playing one. Left set, the index would make a
        // pause stop it instead of pausing it, and would block the next scheduling.
        handle.scheduledIndex = SubChannelIndex::None;
        std::swap(current, next);
        // Leaves a frame before the new current source is measured and tested for isPlaying.
        co_yield Engine::Timing::WaitForOneFrame;
    }
}
