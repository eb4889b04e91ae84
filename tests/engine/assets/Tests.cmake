list(APPEND TEST_SOURCES
    engine/assets/AssetDatabaseTests.cpp
    engine/assets/ResourcesTests.cpp
)
