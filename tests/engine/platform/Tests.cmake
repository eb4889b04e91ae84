list(APPEND TEST_SOURCES
    engine/platform/PlatformTests.cpp
)
