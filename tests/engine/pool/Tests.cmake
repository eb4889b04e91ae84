list(APPEND TEST_SOURCES
    engine/pool/ObjectPoolTests.cpp
)
