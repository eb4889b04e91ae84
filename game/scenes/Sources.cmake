list(APPEND GAME_SOURCES
    scenes/GameplaySceneBuilder.cpp
    scenes/SceneCatalog.cpp
)
