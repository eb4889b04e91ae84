list(APPEND GAME_SOURCES
    level/ActiveObjectEffectData.cpp
    level/ActiveObjectEffectScriptable.cpp
    level/CollectibleManager.cpp
    level/CourseTemplateBuilder.cpp
    level/DeathZoneManager.cpp
    level/EnvironmentLoader.cpp
    level/LevelSceneBuilder.cpp
    level/LogicUnitLevelElement.cpp
    level/MainMenuPillarManager.cpp
    level/ObstacleManager.cpp
    level/ParallaxLoader.cpp
    level/ParallaxUnitLevelElement.cpp
    level/PillarManager.cpp
)
