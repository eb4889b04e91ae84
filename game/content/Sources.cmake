list(APPEND GAME_SOURCES
    content/AspectRatioContentTypes.cpp
    content/AudioManagerContentTypes.cpp
    content/ContentChecker.cpp
    content/ContentLocator.cpp
    content/ContentTypes.cpp
    content/GameContent.cpp
    content/LevelLikeness.cpp
    content/LevelContentTypes.cpp
    content/PlayerContentTypes.cpp
    content/ScreenContentTypes.cpp
    content/TutorialContentTypes.cpp
    content/UiContentTypes.cpp
)
