list(APPEND GAME_SOURCES
    save/FirebaseSensibleDataKeeper.cpp
    save/SensibleData.cpp
    save/SensibleDataBaseClass.cpp
    save/SensibleDataFile.cpp
    save/SensibleDataJson.cpp
    save/SensibleDataWorld.cpp
    save/UnreadableSaveFile.cpp
)
list(APPEND GAME_SOURCES
    save/AppInitializer.cpp
    save/ConnectionStatusManager.cpp
    save/LanguageSettings.cpp
    save/LocalisedLabel.cpp
    save/NoConnectionWarningManager.cpp
    save/ServerSyncroManager.cpp
)
