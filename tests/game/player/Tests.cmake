list(APPEND TEST_SOURCES
    game/player/CameraManagerTests.cpp
    game/player/PlayerAppearanceTests.cpp
    game/player/PlayerControllerTests.cpp
    game/player/PlayerMatchTests.cpp
    game/player/PlayerPhysicsTests.cpp
    game/player/PlayerSceneTests.cpp
    game/player/TapEffectTests.cpp
)
