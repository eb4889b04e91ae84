#pragma once

#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/tween/Sequence.hpp"
#include "game/audio/AudioChannelData.hpp"
#include "game/audio/DesignControlledAudioPacket.hpp"
#include "game/audio/DesignControlledChannelType.hpp"
#include "game/audio/MusicAudioPacket.hpp"
#include "game/audio/MusicChannelData.hpp"
#include "game/audio/SubChannelIndex.hpp"
#include "game/audio/SubChannelMode.hpp"
#include "game/audio/UserControlledChannelType.hpp"
#include "game/framework/EnhancedBehaviour.hpp"

namespace Engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
}  // namespace Engine
struct MusicChannelSettings;
struct MusicHandleData;

// The game's own audio channels on the mixer. Design-controlled channels are groups of
// interchangeable sources (sub-channels) made at creation: a packet plays a clip on a free one, a
// busy one playing the same clip, or a named one, stealing with a fade when all are busy; whole
// channels stop, pause, resume, mute and unmute through their mixer volume (an exposed parameter
// named after the channel, -80 dB silence). The music channel holds handles of two sources each,
// and plays clip lists on them gaplessly: while one source plays, the next clip waits on the other,
// scheduled on the DSP clock for the exact sample the join falls on.
//
// Fade times are seconds; NaN stands for the channel's default (read at the call). Below 0.05 s
// (0.1 s for stops) there is no fade. Fades run on the DSP clock from the block after the step
// that starts them, and every request is a tween sequence, so its steps happen in the tween
// update after the call. Every source is made at creation: nothing is made while a match runs.
class AudioManager : public EnhancedBehaviour {
public:
    static constexpr float NoFade = std::numeric_limits<float>::quiet_NaN();

    // The authored channels (their settings; the sources are made at creation), the music
    // settings (null: no music channel) and the mixer (null: the current Runtime's).
    explicit AudioManager(std::map<DesignControlledChannelType, AudioChannelData> channels = {},
                          MusicChannelSettings* music = nullptr, Engine::AudioMixer* mixer = nullptr);

    // The last one created, or null.
    static AudioManager* instance();

    Engine::AudioMixer* audioMixer;
    MusicChannelData musicChannel;
    std::map<DesignControlledChannelType, AudioChannelData> audioChannelDataCollection;

    void InitializeAudio() {}

    SubChannelIndex PlayGenericAudio(DesignControlledAudioPacket& audioPacketToPlay, float fadeOutTime,
                                     float fadeInTime);
    void StopGenericSubChannel(DesignControlledChannelType channelToStop, SubChannelIndex subChannelToStop,
                               float fadeOutTime);
    void StopGenericChannel(DesignControlledChannelType channelToStop, float fadeOutTime);
    void PauseGenericChannel(DesignControlledChannelType channelToStop, float fadeOutTime);
    void UnPauseGenericChannel(DesignControlledChannelType channelToStop, float fadeInTime);
    void MuteGenericChannel(DesignControlledChannelType channelToStop, float fadeOutTime);
    void UnMuteGenericChannel(DesignControlledChannelType channelToStop, float fadeInTime);
    void UpdateMixerVolume(UserControlledChannelType audioChannelType, int newValue);
    void ResetGenericAudio();

    Engine::AudioSource* SearchSubChannel(DesignControlledChannelType channelToUse,
                                          SubChannelMode subChannelModeToUse,
                                          SubChannelIndex subChannelIndexToUse,
                                          const Engine::AudioClip* clipToPlay);
    Engine::AudioSource* FindFirstFreeChannel(AudioChannelData& channelToUse,
                                              const Engine::AudioClip* clipToPlay,
                                              const std::vector<int>* subChannelIndexToExcludeCollection);
    Engine::AudioSource* FindFirstBusyChannel(
        const std::vector<std::unique_ptr<Engine::AudioSource>>& subChannelCollection,
        const Engine::AudioClip* clipToPlay, const std::vector<int>* subChannelIndexToExcludeCollection);
    Engine::AudioSource* AddNewSubChannel(AudioChannelData& staticChannelData);
    void CreateNewSubChannel(std::vector<std::unique_ptr<Engine::AudioSource>>& subChannelCollection,
                             Engine::AudioMixerGroup* audioMixerGroup);
    static void PlayGenericAudioClip(Engine::AudioSource& subChannelToUse,
                                     const Engine::AudioClip* clipToPlay, bool inLoop);

    void PlayMusic(const MusicAudioPacket& chosenMusicAudioPacket);
    void StopMusic(SubChannelIndex channelToStop);
    void PauseMusic(SubChannelIndex channelToStop);
    void UnPauseMusic(SubChannelIndex channelToStop);
    void ResetMusic();

protected:
    void AwakeRunMode() override;
    void OnDestroy() override;

private:
    enum class MusicRequest { Restart, UnPause, UnMute, Stop, Pause, Mute };
    struct Fade {
        float time;
        float volume;
    };

    Engine::AudioMixer& Mixer() const;
    AudioChannelData& Channel(DesignControlledChannelType type);
    Engine::Sequence NewSequence();
    float MixerLevel(DesignControlledChannelType type) const;
    void AppendMixerFade(Engine::Sequence& sequence, DesignControlledChannelType type, float db,
                         float seconds);

    void PrepareMusicChannel();
    Engine::AudioSource& MusicSource(SubChannelIndex index) const;
    void ProcessMusicRequest(MusicRequest request, MusicHandleData& handle,
                             const std::vector<MusicAudioClip>* clips, Fade fadeOut, Fade fadeIn);
    void ForEachHandle(SubChannelIndex channelToStop, MusicRequest request);
    void AppendFade(Engine::Sequence& sequence, MusicHandleData& handle, Fade fade);
    void AppendPlayOnMusicChannel(Engine::Sequence& sequence, MusicHandleData& handle,
                                  const std::vector<MusicAudioClip>& clips);
    void StopScheduling(MusicHandleData& handle);
    void StopMusiChannelNew(MusicHandleData& handle);
    void PauseMusicChannel(MusicHandleData& handle);
    void UnPauseMusicChannel(MusicHandleData& handle);
    Engine::Routine MusicSequenceCO(std::vector<MusicAudioClip> musicAudioClipCollection,
                                    MusicHandleData* chosenMusicHandleData);
};
