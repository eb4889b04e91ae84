list(APPEND TEST_SOURCES
    game/screens/AuthoredLayoutTests.cpp
    game/screens/LocalisedLabelTests.cpp
    game/screens/NavigationButtonTests.cpp
    game/screens/QuitConfirmationTests.cpp
    game/screens/ScreenFlowTests.cpp
    game/screens/ViewPictureTests.cpp
)
