list(APPEND TEST_SOURCES
    engine/assets/AssetDatabaseTests.cpp
)
