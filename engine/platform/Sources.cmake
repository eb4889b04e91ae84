list(APPEND ENGINE_SOURCES
    platform/GameControllers.cpp
    platform/GameWindow.cpp
    platform/SdlEventTranslator.cpp
    platform/Platform.cpp
    platform/ReachabilityWatcher.cpp
    platform/SystemLanguage.cpp
    platform/BinaryFormatter.cpp
    platform/FileSystem.cpp
    platform/FolderLock.cpp
    platform/Handheld.cpp
    platform/OffscreenGlContext.cpp
    platform/Screen.cpp
    platform/UrlOpener.cpp
    platform/DirectoryWatcher.cpp
)
