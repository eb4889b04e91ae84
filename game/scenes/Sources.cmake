list(APPEND GAME_SOURCES
    scenes/BootSceneBuilder.cpp
    scenes/GameSession.cpp
    scenes/GameplaySceneBuilder.cpp
    scenes/MatchLauncher.cpp
    scenes/SceneCatalog.cpp
)
