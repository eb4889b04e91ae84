list(APPEND TEST_SOURCES
    game/match/GameEventsTests.cpp
    game/match/GameStateTests.cpp
    game/match/SavedStartRepairTests.cpp
)
