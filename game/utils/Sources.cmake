list(APPEND GAME_SOURCES
    utils/CanvasGroupExtension.cpp
    utils/Color32Extension.cpp
    utils/EmailUtilities.cpp
    utils/EncryptionUtilities.cpp
    utils/FloatExtension.cpp
    utils/GameSeeds.cpp
    utils/GeneralRuntimeUtilities.cpp
    utils/IdnMapping.cpp
    utils/IntExtension.cpp
    utils/MathUtilities.cpp
    utils/Matrix4x4Extension.cpp
    utils/Pcre2Regex.cpp
    utils/RectTransformExtension.cpp
    utils/RoutineTaskHelper.cpp
    utils/StringExtension.cpp
    utils/UIntExtension.cpp
)
