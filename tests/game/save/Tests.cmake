list(APPEND TEST_SOURCES
    game/save/BinaryFormatterTests.cpp
    game/save/FileSystemTests.cpp
    game/save/FirebaseSensibleDataKeeperTests.cpp
    game/save/SavedStartScenarioTests.cpp
    game/save/SensibleDataJsonTests.cpp
)
