list(APPEND GAME_SOURCES
    save/FirebaseSensibleDataKeeper.cpp
    save/LeftoverSaveFiles.cpp
    save/SensibleDataFile.cpp
    save/SensibleDataJson.cpp
    save/UnreadableSaveFile.cpp
    save/UserSettingsFile.cpp
    save/UserSettings.cpp
)
