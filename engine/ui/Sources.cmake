list(APPEND ENGINE_SOURCES
    ui/CanvasGroup.cpp
    ui/ScreenLabel.cpp
    ui/ScreenLabelRegistry.cpp
    ui/TextLabel.cpp
)
