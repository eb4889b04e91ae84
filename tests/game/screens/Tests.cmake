list(APPEND TEST_SOURCES
    game/screens/ChallengePictureTests.cpp
    game/screens/ChallengeScenarioTests.cpp
    game/screens/ChallengeScreensTests.cpp
    game/screens/ChallengeStatusControllerTests.cpp
    game/screens/GameplayUiBindingTests.cpp
    game/screens/GameoverScenarioTests.cpp
    game/screens/LevelEndScenarioTests.cpp
    game/screens/LocalisedLabelTests.cpp
    game/screens/MatchHudScenarioTests.cpp
    game/screens/AuthoredLayoutTests.cpp
    game/screens/LocalisedLabelTests.cpp
    game/screens/NavigationButtonTests.cpp
    game/screens/QuitConfirmationTests.cpp
    game/screens/ScreenFlowTests.cpp
    game/screens/ViewPictureTests.cpp
)
