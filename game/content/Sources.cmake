list(APPEND GAME_SOURCES
    content/ContentChecker.cpp
    content/ContentTypes.cpp
    content/GameContent.cpp
)
