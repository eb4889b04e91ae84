list(APPEND GAME_SOURCES
    level/CollectibleManager.cpp
    level/CourseTemplateBuilder.cpp
    level/DeathZoneManager.cpp
    level/EnvironmentLoader.cpp
    level/MainMenuPillarManager.cpp
    level/ObstacleManager.cpp
    level/ParallaxLoader.cpp
    level/PillarManager.cpp
    level/TutorialManager.cpp
    level/TutorialPart.cpp
)
