list(APPEND GAME_SOURCES
    player/CameraManager.cpp
    player/PlayerGraphicManager.cpp
    player/PlayerPhysicsManager.cpp
    player/TrailTemplateBuilder.cpp
)
