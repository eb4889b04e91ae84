list(APPEND TEST_SOURCES
    game/screens/ScreenFlowTests.cpp
)
