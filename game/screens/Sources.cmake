list(APPEND GAME_SOURCES
    screens/LocalisedLabel.cpp
    screens/MatchHud.cpp
    screens/QuitConfirmation.cpp
    screens/ScreenTexts.cpp
    screens/TapToPlayScreen.cpp
)
