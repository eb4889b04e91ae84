/*
 * Checks where UI elements land on a 1080 x 1920 canvas from their anchors, pivot, position and
 * size, then how safe areas, scale and nesting change the result. Tests create a runtime and a
 * canvas, set up elements, and refresh the UI system before reading world rectangles. Coordinates
 * count upwards from the lower left corner.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using namespace Engine;
using UiTestSupport::MakeCanvas;
using UiTestSupport::RectNear;

namespace {

// Along each axis the size is the anchor span times the parent's size plus sizeDelta. The pivot
// lies at its own fraction between the two anchors, moved by anchoredPosition, and the rectangle
// extends from there by pivot times size.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // on the whole 1080 x 1920 canvas
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesTheElementOnTheCanvas) {
    const LayoutCase& c = GetParam();
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    RectTransform& rect = RectTransform::Of(GameObject::Create("Element", &canvas.transform()));
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    // The world rectangles are read after this layout pass, once the setters above have run.
    UiSystem::Current().Refresh();
    EXPECT_TRUE(RectNear(rect.worldRect(), c.expected));
    // rect() is the same size about the pivot, whatever the place.
    EXPECT_TRUE(RectNear(rect.rect(), {-c.pivot.x * c.expected.width, -c.pivot.y * c.expected.height,
                                       c.expected.width, c.expected.height}));
}

// Worked through for stretch_inset: the size is 1080 - 40 = 1040 by 1920 - 100 = 1820, the pivot
// lies at (540, 960), and the lower left corner is (540 - 520, 960 - 910) = (20, 50). In
// top_right_corner nothing is stretched: x = 1080 - 20 - 100 = 960 and y = 1920 - 30 - 50 = 1840.
// In half_anchors the size comes from the anchors alone: 0.5 x 1080 = 540 by 0.25 x 1920 = 480.
// The names allow underscores but no spaces or hyphens, as they become test names.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        LayoutCase{"centred_moved",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {10, -20},
                   {200, 100},
                   {450, 890, 200, 100}},
        LayoutCase{"top_right_corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}, {960, 1840, 100, 50}},
        LayoutCase{"bottom_left_pivot_centre",
                   {0, 0},
                   {0, 0},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 100},
                   {-50, -50, 100, 100}},
        LayoutCase{"stretch_fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        LayoutCase{"stretch_inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
        LayoutCase{
            "stretch_width_top_bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}},
        LayoutCase{"stretch_height_left_pivot",
                   {0, 0},
                   {0, 1},
                   {0, 0.5f},
                   {30, 0},
                   {120, -200},
                   {30, 100, 120, 1720}},
        LayoutCase{
            "half_anchors", {0.25f, 0.25f}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {270, 480, 540, 480}}),
    [](const ::testing::TestParamInfo<LayoutCase>& test) { return std::string(test.param.name); });

struct ScreenCase {
    const char* name;
    int width, height;
    PixelRect safeArea;  // view pixels; width 0: the whole view
    // The same area in canvas units, counted from the lower left corner.
    Rect canvasSafeArea;
};

class SafeAreaLayout : public ::testing::TestWithParam<ScreenCase> {};

// A top bar stretched across the safe area's top and a 100-unit button in its bottom-right corner.
TEST_P(SafeAreaLayout, ElementsKeepToTheSafeAreaScaledIntoTheView) {
    const ScreenCase& c = GetParam();
    Runtime runtime;
    Screen::Report(c.width, c.height, {c.width, c.height, 60});
    // Rows without an area skip the report, which tests that the whole view is then used.
    if (c.safeArea.width > 0.0f) {
        Screen::ReportSafeArea(c.safeArea);
    }
    RectTransform& canvas = MakeCanvas();
    RectTransform& bar = RectTransform::Of(GameObject::Create("Bar", &canvas.transform()));
    bar.SetAnchorMin({0, 1});
    bar.SetAnchorMax({1, 1});
    bar.SetPivot({0.5f, 1});
    // The width of 0 adds nothing to the stretched anchors, so the bar is exactly as wide as the
    // safe area.
    bar.SetSizeDelta({0, 150});
    RectTransform& corner = UiTestSupport::MakeElement("Corner", canvas, {1, 0}, {0, 0}, {100, 100}, {1, 0});
    UiSystem::Current().Refresh();
    const Rect& safe = c.canvasSafeArea;
    // The canvas rectangle itself is the safe area, so children anchored to its edges keep clear
    // of a notch without any settings of their own.
    EXPECT_TRUE(RectNear(canvas.worldRect(), safe));
    EXPECT_TRUE(RectNear(bar.worldRect(), {safe.x, safe.y + safe.height - 150, safe.width, 150}));
    EXPECT_TRUE(RectNear(corner.worldRect(), {safe.x + safe.width - 100, safe.y, 100, 100}));
    // In view pixels the corner element ends at the safe area's right edge.
    const Vector2 viewCorner = CanvasScaler::CanvasToView(corner.worldRect().max(), c.width, c.height);
    const float safeRight =
        c.safeArea.width > 0.0f ? c.safeArea.x + c.safeArea.width : static_cast<float>(c.width);
    EXPECT_NEAR(viewCorner.x, safeRight, 0.01f);
}

// The view's pixels are scaled to the 1080-unit canvas width. At 540 wide the factor is 2, so 15
// -> 30 and 915 -> 1830; at 720 it is 1.5, so 24 -> 36 and 672 -> 1008.
INSTANTIATE_TEST_SUITE_P(
    Views, SafeAreaLayout,
    ::testing::Values(ScreenCase{"headless_540x960", 540, 960, {}, {0, 0, 1080, 1920}},
                      ScreenCase{"reference_1080x1920", 1080, 1920, {}, {0, 0, 1080, 1920}},
                      ScreenCase{"small_270x480", 270, 480, {}, {0, 0, 1080, 1920}},
                      // A phone's notch takes 60 px at the top and a home bar 30 px at the bottom.
                      ScreenCase{"notch_1080x1920", 1080, 1920, {0, 30, 1080, 1830}, {0, 30, 1080, 1830}},
                      ScreenCase{"notch_540x960", 540, 960, {0, 15, 540, 915}, {0, 30, 1080, 1830}},
                      // Rounded corners on the sides too.
                      ScreenCase{"inset_sides_720x1280", 720, 1280, {24, 0, 672, 1280}, {36, 0, 1008, 1920}}),
    [](const ::testing::TestParamInfo<ScreenCase>& test) { return std::string(test.param.name); });

TEST(RectTransform, OffsetsMoveOneCornerAndKeepTheOther) {
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    RectTransform& rect =
        UiTestSupport::MakeElement("Element", canvas, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.25f, 0.5f});
    // Offsets run from the anchor point to the corners. A pivot of 0.25 puts a quarter of the 200
    // width, 50, to the left and 150 to the right. They are read here before any refresh.
    EXPECT_EQ(rect.offsetMin(), (Vector2{-50, -50}));
    EXPECT_EQ(rect.offsetMax(), (Vector2{150, 50}));
    // Moving the lower left corner has to change both size and position: the width becomes 150 +
    // 100 = 250, and the pivot moves to -100 + 0.25 x 250 = -37.5. Changing the size alone would
    // shift the upper right corner as well.
    rect.SetOffsetMin({-100, -50});
    UiSystem::Current().Refresh();
    EXPECT_TRUE(RectNear(rect.worldRect(), {440, 910, 250, 100}));
    EXPECT_EQ(rect.offsetMax(), (Vector2{150, 50}));
    rect.SetOffsetMax({200, 60});
    UiSystem::Current().Refresh();
    // From the anchor at (540, 960) the upper right corner is now at (740, 1020), while the lower
    // left stays at (440, 910).
    EXPECT_TRUE(RectNear(rect.worldRect(), {440, 910, 300, 110}));
    EXPECT_EQ(rect.offsetMin(), (Vector2{-100, -50}));
}

TEST(RectTransform, ScaleShrinksTheElementAndItsChildrenAboutItsPivot) {
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    RectTransform& panel = UiTestSupport::MakeElement("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform& child = UiTestSupport::MakeElement("Child", panel, {1, 1}, {0, 0}, {100, 100}, {1, 1});
    // The scale goes on the panel alone; the child takes it over through its parent.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    UiSystem::Current().Refresh();
    // Half of 400 is 200 about the unmoved centre (540, 960), so the corner is at (440, 860).
    EXPECT_TRUE(RectNear(panel.worldRect(), {440, 860, 200, 200}));
    // The child keeps to the panel's scaled upper right corner at (640, 1060) and is itself halved
    // to 50, which puts its lower left corner at (590, 1010).
    EXPECT_TRUE(RectNear(child.worldRect(), {590, 1010, 50, 50}));
    EXPECT_EQ(child.worldScale(), (Vector2{0.5f, 0.5f}));
}

TEST(RectTransform, NestedStretchFollowsTheParentsRect) {
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    RectTransform& panel =
        UiTestSupport::MakeElement("Panel", canvas, {0, 0}, {100, 200}, {400, 300}, {0, 0});
    RectTransform& fill = RectTransform::Of(GameObject::Create("Fill", &panel.transform()));
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    // The negative size is a margin of 10 on each side: 400 - 20 = 380 and 300 - 20 = 280,
    // starting at (110, 210) inside the panel's corner at (100, 200).
    fill.SetSizeDelta({-20, -20});
    UiSystem::Current().Refresh();
    EXPECT_TRUE(RectNear(fill.worldRect(), {110, 210, 380, 280}));
    // The pivot was not set, and this result shows that it starts at the centre: half of 380 and
    // of 280 lie on the negative side.
    EXPECT_TRUE(RectNear(fill.rect(), {-190, -140, 380, 280}));
}

}  // namespace
