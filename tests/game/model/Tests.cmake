list(APPEND TEST_SOURCES
    game/model/EnumNamesTests.cpp
    game/model/LanguageSettingsTests.cpp
    game/model/SensibleDataTests.cpp
)
