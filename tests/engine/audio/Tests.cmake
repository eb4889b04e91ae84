list(APPEND TEST_SOURCES
    engine/audio/AudioMixerTests.cpp
    engine/audio/AudioDecoderTests.cpp
    engine/audio/AudioSourceTests.cpp
)
