list(APPEND TEST_SOURCES
    game/ui/LoopAnimationTests.cpp
    game/ui/OnButtonPressTriggerEventTests.cpp
    game/ui/SelectionBehaviourTests.cpp
    game/ui/SwipeCarouselTests.cpp
    game/ui/VerticalUiSliderBehaviourTests.cpp
)
