list(APPEND TEST_SOURCES
    game/save/BinaryFormatterTests.cpp
    game/save/FileSystemTests.cpp
    game/save/FirebaseSensibleDataKeeperTests.cpp
    game/save/SensibleDataJsonTests.cpp
    game/save/SensibleDataTests.cpp
)
list(APPEND TEST_SOURCES
    game/save/AppInitializerTests.cpp
    game/save/ConnectionStatusTests.cpp
    game/save/LanguageSettingsTests.cpp
    game/save/LocalisedLabelTests.cpp
    game/save/ServerSyncroManagerTests.cpp
)
