list(APPEND GAME_SOURCES
    screens/LocalisedLabel.cpp
    screens/MatchHud.cpp
    screens/QuitConfirmation.cpp
    screens/ScreenNavigationManager.cpp
    screens/ScreenTexts.cpp
    screens/CloseViewButton.cpp
    screens/EventButton.cpp
    screens/FeedbackSwitchToggle.cpp
    screens/MenuButtonManager.cpp
    screens/MenuStartManager.cpp
    screens/PauseButtonManager.cpp
    screens/PlayLevelButtonManager.cpp
    screens/PressableButton.cpp
    screens/ReducedMotionToggle.cpp
    screens/RestartButtonManager.cpp
    screens/ViewNavigator.cpp
)
