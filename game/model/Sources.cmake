list(APPEND GAME_SOURCES
    model/ActiveObjectEffectData.cpp
    model/ActiveObjectEffectScriptable.cpp
    model/GameEvent.cpp
    model/LanguageSettings.cpp
    model/LogicUnitLevelElement.cpp
    model/ParallaxUnitLevelElement.cpp
    model/SensibleData.cpp
    model/SensibleDataBaseClass.cpp
    model/SensibleDataWorld.cpp
)
