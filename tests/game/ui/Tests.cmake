list(APPEND TEST_SOURCES
    game/ui/OnButtonPressTriggerEventTests.cpp
    game/ui/SelectionBehaviourTests.cpp
    game/ui/VerticalUiSliderBehaviourTests.cpp
)
