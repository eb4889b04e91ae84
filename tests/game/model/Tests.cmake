list(APPEND TEST_SOURCES
    game/model/LanguageSettingsTests.cpp
    game/model/SensibleDataTests.cpp
)
