#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.hpp"

using namespace Engine;

namespace {

struct WindowCase {
    const char* name;
    int drawableWidth, drawableHeight;
    int viewX, viewY, viewWidth, viewHeight;  // the letterbox GameView::Letterbox gives
    Vector2 windowFraction;                   // y down
    Vector2 canvas;
};

class WindowPoints : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowPoints, LandOnTheCanvasThroughTheLetterbox) {
    const WindowCase& c = GetParam();
    const Vector2 point = CanvasScaler::WindowToCanvas(c.windowFraction, c.drawableWidth, c.drawableHeight,
                                                       c.viewX, c.viewY, c.viewWidth, c.viewHeight);
    EXPECT_NEAR(point.x, c.canvas.x, 0.01f);
    EXPECT_NEAR(point.y, c.canvas.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowPoints,
    ::testing::Values(WindowCase{"portrait_centre", 540, 960, 0, 0, 540, 960, {0.5f, 0.5f}, {540, 960}},
                      WindowCase{"portrait_top_left", 540, 960, 0, 0, 540, 960, {0, 0}, {0, 1920}},
                      WindowCase{"portrait_bottom_right", 540, 960, 0, 0, 540, 960, {1, 1}, {1080, 0}},
                      // Bars left and right: 230 pixels each.
                      WindowCase{"wide_centre", 1000, 960, 230, 0, 540, 960, {0.5f, 0.5f}, {540, 960}},
                      WindowCase{"wide_view_edge", 1000, 960, 230, 0, 540, 960, {0.23f, 0}, {0, 1920}},
                      WindowCase{"wide_on_the_bar", 1000, 960, 230, 0, 540, 960, {0.1f, 1}, {-260, 0}},
                      // Bars above and below, on a HiDPI drawable twice the window.
                      WindowCase{"tall_quarter", 1080, 2400, 0, 240, 1080, 1920, {0.25f, 0.5f}, {270, 960}}),
    [](const ::testing::TestParamInfo<WindowCase>& test) { return std::string(test.param.name); });

}  // namespace
