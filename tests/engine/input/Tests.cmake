list(APPEND TEST_SOURCES
    engine/input/InputTests.cpp
)
