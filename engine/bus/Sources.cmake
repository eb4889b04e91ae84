list(APPEND ENGINE_SOURCES
    bus/UIEventBus.cpp
    bus/UIEventBusState.cpp
)
