list(APPEND TEST_SOURCES
    game/content/ContentTests.cpp
)
