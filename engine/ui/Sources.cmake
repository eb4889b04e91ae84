list(APPEND ENGINE_SOURCES
    ui/CanvasGroup.cpp
)
