list(APPEND ENGINE_SOURCES
    platform/GameWindow.cpp
)
