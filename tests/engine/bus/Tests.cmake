list(APPEND TEST_SOURCES
    engine/bus/UIEventBusTests.cpp
)
