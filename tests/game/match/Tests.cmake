list(APPEND TEST_SOURCES
    game/match/GameEventsTests.cpp
    game/match/GameStateTests.cpp
)
