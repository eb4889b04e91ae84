list(APPEND TEST_SOURCES
    game/audio/AudioManagerTests.cpp
    game/audio/FeedbackSwitchTests.cpp
    game/audio/MusicChannelTests.cpp
)
