list(APPEND GAME_SOURCES
    utils/CanvasGroupExtension.cpp
    utils/EncryptionUtilities.cpp
    utils/GameSeeds.cpp
    utils/RoutineTaskHelper.cpp
)
