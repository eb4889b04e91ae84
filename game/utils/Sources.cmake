list(APPEND GAME_SOURCES
    utils/CanvasGroupExtension.cpp
    utils/EmailUtilities.cpp
    utils/EncryptionUtilities.cpp
    utils/GameSeeds.cpp
    utils/GeneralRuntimeUtilities.cpp
    utils/IdnMapping.cpp
    utils/Pcre2Regex.cpp
    utils/RoutineTaskHelper.cpp
    utils/StringExtension.cpp
)
