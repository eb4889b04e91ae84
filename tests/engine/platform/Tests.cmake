list(APPEND TEST_SOURCES
    engine/platform/PlatformTests.cpp
    engine/platform/ReachabilityWatcherTests.cpp
    engine/platform/ScreenTests.cpp
    engine/platform/OffscreenGlContextTests.cpp
)
