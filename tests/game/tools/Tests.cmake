list(APPEND TEST_SOURCES
    game/tools/HarnessToolsTests.cpp
)
