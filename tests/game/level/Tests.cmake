list(APPEND TEST_SOURCES
    game/level/LevelCourseObjectTests.cpp
    game/level/LevelGeneratorTests.cpp
    game/level/LevelParallaxTests.cpp
    game/level/LevelSceneTests.cpp
    game/level/LevelSpawnTests.cpp
    game/level/TutorialScenarioTests.cpp
    game/level/TutorialTests.cpp
)
