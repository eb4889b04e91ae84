list(APPEND TEST_SOURCES
    engine/ui/ScreenLabelTests.cpp
)
