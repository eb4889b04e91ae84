list(APPEND TEST_SOURCES
    game/ui/AspectRatioCalculatorTests.cpp
    game/ui/AspectRatioObjectTests.cpp
    game/ui/AspectRatioResolverTests.cpp
    game/ui/AspectRatioUtilsTests.cpp
    game/ui/LoopAnimationTests.cpp
    game/ui/OnButtonPressTriggerEventTests.cpp
    game/ui/SelectionBehaviourTests.cpp
    game/ui/SwipeCarouselTests.cpp
    game/ui/VerticalUiSliderBehaviourTests.cpp
)
