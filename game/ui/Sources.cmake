list(APPEND GAME_SOURCES
    ui/AspectRatioCalculator.cpp
    ui/AspectRatioObject.cpp
    ui/AspectRatioResolver.cpp
    ui/AspectRatioUtils.cpp
    ui/ColorLoopAnimationUiManager.cpp
    ui/HorizontalUiSliderSwipeBehaviour.cpp
    ui/OnButtonPressTriggerEvent.cpp
    ui/RecycledGroupRow.cpp
    ui/ScaleLoopAnimationUiManager.cpp
    ui/SelectionBehaviour.cpp
    ui/SlideBands.cpp
    ui/VerticalUiSliderBehaviour.cpp
    ui/VerticalUiSliderSwipeBehaviour.cpp
)
