list(APPEND GAME_SOURCES
    scenes/BootSceneBuilder.cpp
    scenes/GameplaySceneBuilder.cpp
    scenes/SceneCatalog.cpp
)
