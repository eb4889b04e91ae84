list(APPEND TEST_SOURCES
    game/screens/GameplayUiBindingTests.cpp
    game/screens/GameoverScenarioTests.cpp
    game/screens/LevelEndScenarioTests.cpp
    game/screens/LocalisedLabelTests.cpp
    game/screens/MatchHudScenarioTests.cpp
    game/screens/AuthoredLayoutTests.cpp
    game/screens/CharactersScreenScenarioTests.cpp
    game/screens/CharactersViewManagerTests.cpp
    game/screens/LocalisedLabelTests.cpp
    game/screens/NavigationButtonTests.cpp
    game/screens/QuitConfirmationTests.cpp
    game/screens/ScreenFlowTests.cpp
    game/screens/ViewPictureTests.cpp
)
