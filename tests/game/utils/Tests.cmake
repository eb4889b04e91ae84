list(APPEND TEST_SOURCES
    game/utils/CanvasGroupExtensionTests.cpp
    game/utils/EmailUtilitiesTests.cpp
    game/utils/EncryptionUtilitiesTests.cpp
    game/utils/GeneralRuntimeUtilitiesTests.cpp
    game/utils/GeneralRuntimeUtilitiesSceneTests.cpp
    game/utils/EnumerableExtensionTests.cpp
    game/utils/FloatExtensionTests.cpp
    game/utils/IntExtensionTests.cpp
    game/utils/MathUtilitiesTests.cpp
    game/utils/MultiKeyDictionaryTests.cpp
    game/utils/RectTransformExtensionTests.cpp
    game/utils/RoutineTaskHelperTests.cpp
    game/utils/SaturatingAddTests.cpp
    game/utils/StringExtensionTests.cpp
    game/utils/VectorExtensionsTests.cpp
)
