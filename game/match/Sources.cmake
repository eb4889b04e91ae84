list(APPEND GAME_SOURCES
    match/GameEvent.cpp
    match/GameplaySceneManager.cpp
    match/SensibleDataOnClientSettings.cpp
    match/PlayerGeneralManager.cpp
    match/TapInLoopManager.cpp
    match/ParticleOnEventManager.cpp
)
