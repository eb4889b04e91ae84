list(APPEND ENGINE_SOURCES
    input/Input.cpp
    input/InputSettings.cpp
    input/NavigationRepeat.cpp
)
