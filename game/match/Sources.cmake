list(APPEND GAME_SOURCES
    match/GameEvent.cpp
    match/GameplaySceneManager.cpp
    match/SensibleDataOnClientSettings.cpp
)
