list(APPEND TEST_SOURCES
    engine/ui/CanvasScalerTests.cpp
    engine/ui/PageScrollViewTests.cpp
    engine/ui/ScrollRectTests.cpp
    engine/ui/RectTransformTests.cpp
    engine/ui/ScreenLabelTests.cpp
    engine/ui/UiDrawListTests.cpp
    engine/ui/UiPointerTests.cpp
    engine/ui/UiSliderTests.cpp
    engine/ui/ViewTests.cpp
)
