list(APPEND ENGINE_SOURCES
    audio/AudioClip.cpp
    audio/AudioDecoder.cpp
    audio/AudioMixer.cpp
    audio/AudioSettings.cpp
    audio/AudioSource.cpp
    audio/AudioSystem.cpp
    audio/Mixer.cpp
    audio/SdlAudioOutput.cpp
    audio/WavFile.cpp
    audio/SoundGroupPlayer.cpp
)
