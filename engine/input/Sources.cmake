list(APPEND ENGINE_SOURCES
    input/InputSettings.cpp
)
