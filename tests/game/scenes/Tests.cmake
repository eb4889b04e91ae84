list(APPEND TEST_SOURCES
    game/scenes/AppInitializerTests.cpp
    game/scenes/AspectRatioPictureTests.cpp
    game/scenes/AspectRatioScenarioTests.cpp
    game/scenes/ConnectionStatusTests.cpp
    game/scenes/SceneToolManagerTests.cpp
    game/scenes/ServerSyncroManagerTests.cpp
    game/scenes/SoundSessionTests.cpp
)
