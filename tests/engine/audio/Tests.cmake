list(APPEND TEST_SOURCES
    engine/audio/AudioSourceTests.cpp
)
