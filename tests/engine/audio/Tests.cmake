list(APPEND TEST_SOURCES
    engine/audio/AudioDecoderTests.cpp
    engine/audio/AudioMixerTests.cpp
    engine/audio/AudioSourceTests.cpp
    engine/audio/OggVorbisTests.cpp
    engine/audio/SdlAudioOutputTests.cpp
    engine/audio/SoundGroupPlayerTests.cpp
    engine/audio/VariationPoolTests.cpp
)
