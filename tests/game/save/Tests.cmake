list(APPEND TEST_SOURCES
    game/save/UserSettingsTests.cpp
    game/save/BinaryFormatterTests.cpp
    game/save/FileSystemTests.cpp
    game/save/FirebaseSensibleDataKeeperTests.cpp
    game/save/SaveFolderTests.cpp
    game/save/SavedProgressScenarioTests.cpp
    game/save/SensibleDataJsonTests.cpp
    game/save/UserSettingsFileTests.cpp
)
