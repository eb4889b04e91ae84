list(APPEND GAME_SOURCES
    scenes/AppInitializer.cpp
    scenes/AspectRatioSceneBuilder.cpp
    scenes/AudioSceneBuilder.cpp
    scenes/BootSceneBuilder.cpp
    scenes/ConnectionStatusManager.cpp
    scenes/GameSession.cpp
    scenes/GameplaySceneBuilder.cpp
    scenes/LevelSceneBuilder.cpp
    scenes/MatchLauncher.cpp
    scenes/NoConnectionWarningManager.cpp
    scenes/PlayerSceneBuilder.cpp
    scenes/PreviewSceneBuilder.cpp
    scenes/SceneCatalog.cpp
    scenes/SceneToolManager.cpp
    scenes/ServerSyncroManager.cpp
    scenes/UiSceneBuilder.cpp
)
