list(APPEND GAME_SOURCES
    level/LogicUnitLevelElement.cpp
    level/ParallaxUnitLevelElement.cpp
)
