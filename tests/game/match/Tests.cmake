list(APPEND TEST_SOURCES
    game/match/GameEventsTests.cpp
)
