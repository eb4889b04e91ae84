list(APPEND GAME_SOURCES
    framework/DoNotDestroy.cpp
)
