list(APPEND ENGINE_SOURCES
    audio/AudioClip.cpp
    audio/AudioContentTypes.cpp
    audio/AudioDecoder.cpp
    audio/AudioMixer.cpp
    audio/AudioSettings.cpp
    audio/AudioSource.cpp
    audio/AudioSystem.cpp
    audio/ClipSequencer.cpp
    audio/Mixer.cpp
    audio/MixerSoundGroupBackend.cpp
    audio/PlaylistController.cpp
    audio/SdlAudioOutput.cpp
    audio/SoundGroupPlayer.cpp
    audio/VariationPool.cpp
    audio/WavFile.cpp
)
