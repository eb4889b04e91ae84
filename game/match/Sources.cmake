list(APPEND GAME_SOURCES
    match/GameplaySceneManager.cpp
    match/ParticleOnEventManager.cpp
    match/PendingRewards.cpp
    match/PlayerGeneralManager.cpp
    match/SavedStartRepair.cpp
    match/SensibleDataOnClientSettings.cpp
    match/TapInLoopManager.cpp
)
