list(APPEND TEST_SOURCES
    game/audio/FeedbackSwitchTests.cpp
)
