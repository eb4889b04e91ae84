list(APPEND GAME_SOURCES
    screens/MatchHud.cpp
    screens/ScreenTexts.cpp
    screens/TapToPlayScreen.cpp
)
