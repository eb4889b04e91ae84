list(APPEND TEST_SOURCES
    engine/platform/GameControllersTests.cpp
    engine/platform/HandheldTests.cpp
    engine/platform/PlatformTests.cpp
    engine/platform/SdlEventTranslatorTests.cpp
    engine/platform/ReachabilityWatcherTests.cpp
    engine/platform/ScreenTests.cpp
    engine/platform/UrlOpenerTests.cpp
    engine/platform/DirectoryWatcherTests.cpp
    engine/platform/OffscreenGlContextTests.cpp
)
