list(APPEND ENGINE_SOURCES
    ui/CanvasGroup.cpp
    ui/TextLabel.cpp
)
