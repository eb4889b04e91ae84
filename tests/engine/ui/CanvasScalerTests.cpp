/*
 * Checks how a canvas with a reference size of 1080 x 1920 adapts to views of other shapes. The
 * first part tests the size calculation alone; the rest builds a runtime and a canvas and follows
 * points between canvas, view pixels and a camera's viewport. The view shape is shared static
 * state that starts afresh with each Runtime, so the tests set it after creating one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace {

using Engine::CanvasScaler;
using Engine::Vector2;

// A view's width and height in any unit, since only their ratio counts, and the canvas size
// expected for it.
struct ShapeCase {
    float width;
    float height;
    Vector2 canvas;
};

class CanvasShape : public ::testing::TestWithParam<ShapeCase> {};

// The reference grows to the shape and never shrinks: whatever lies inside 1080 x 1920 stays inside.
TEST_P(CanvasShape, GrowsTheReferenceToTheShape) {
    const ShapeCase& c = GetParam();
    const Vector2 size = CanvasScaler::CanvasSizeFor(c.width, c.height);
    EXPECT_NEAR(size.x, c.canvas.x, 0.01f);
    EXPECT_NEAR(size.y, c.canvas.y, 0.01f);
}

// The side that is short for the shape keeps its reference length and the other grows. 1125 x 2436
// is taller than 9:16, so the width stays 1080 and the height becomes 1080 x 2436 / 1125 =
// 2338.56. 1500 x 2000 is wider, so the height stays 1920 and the width becomes 1920 x 0.75 =
// 1440. A zero or negative side has no usable ratio and gives the reference.
INSTANTIATE_TEST_SUITE_P(Shapes, CanvasShape,
                         ::testing::Values(ShapeCase{9, 16, {1080, 1920}}, ShapeCase{540, 960, {1080, 1920}},
                                           ShapeCase{1125, 2436, {1080, 2338.56f}},
                                           ShapeCase{1500, 2000, {1440, 1920}},
                                           ShapeCase{1920, 1080, {3413.33f, 1920}},
                                           ShapeCase{0, 960, {1080, 1920}},  // no shape: the reference
                                           ShapeCase{540, -1, {1080, 1920}}));

TEST(CanvasScaler, ATallViewLaysTheCanvasOutTallerAndMapsItsPixelsAlike) {
    Engine::Runtime runtime;
    CanvasScaler::SetViewShape(1080, 2340);
    // The screen has half the canvas's size in pixels but the same shape, so one pixel is two
    // canvas units in both directions.
    Engine::Screen::Report(540, 1170, {540, 1170, 60});
    Engine::RectTransform& canvas = UiTestSupport::MakeCanvas();
    Engine::RectTransform& top =
        UiTestSupport::MakeElement("Top", canvas, {0.5f, 1.0f}, {0, -100}, {200, 100}, {0.5f, 1.0f});
    Engine::UiSystem::Current().Refresh();
    EXPECT_TRUE(UiTestSupport::RectNear(canvas.worldRect(), {0, 0, 1080, 2340}));
    // The element hangs 100 below the top edge: its top is at 2240 and its bottom at 2140, with y
    // counted upwards. Centred on x = 540, it begins at 440.
    EXPECT_TRUE(UiTestSupport::RectNear(top.worldRect(), {440, 2140, 200, 100}));
    const Vector2 pixel = CanvasScaler::CanvasToView({1080, 2340}, 540, 1170);
    EXPECT_NEAR(pixel.x, 540.0f, 1e-3f);
    EXPECT_NEAR(pixel.y, 1170.0f, 1e-3f);
    const Vector2 back = CanvasScaler::ViewToCanvas({270, 585}, 540, 1170);
    EXPECT_NEAR(back.x, 540.0f, 1e-3f);
    EXPECT_NEAR(back.y, 1170.0f, 1e-3f);
}

// A canvas placed in front of a camera fills that camera's view whatever the canvas's size.
TEST(CanvasScaler, ACameraPlacedCanvasSpansTheCamerasViewInTheGrownCanvas) {
    Engine::Runtime runtime;
    CanvasScaler::SetViewShape(1080, 2340);
    Engine::Canvas& canvas = UiTestSupport::MakeCanvas().gameObject().GetRequiredComponent<Engine::Canvas>();
    auto& camera = Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>();
    // The aspect must match the canvas's shape, or the canvas corner would not meet the viewport
    // corner at (1, 1).
    camera.aspect = 1080.0f / 2340.0f;
    canvas.renderMode = Engine::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 10.0f;
    const Engine::Vector3 corner = camera.WorldToViewportPoint(canvas.CanvasToWorldPoint({1080, 2340}));
    EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
    // The depth of 10 equals planeDistance, so the point lies on the canvas plane. A quarter of
    // the way up is 0.25 x 2340 = 585.
    const Vector2 back = canvas.WorldToCanvasPoint(camera.ViewportToWorldPoint({0.5f, 0.25f, 10.0f}));
    EXPECT_NEAR(back.x, 540.0f, 0.01f);
    EXPECT_NEAR(back.y, 585.0f, 0.01f);
}

TEST(CanvasScaler, EachRuntimeStartsAtTheReference) {
    {
        Engine::Runtime first;
        // A 3:4 shape would make the canvas 1440 x 1920, so a shape left over from this runtime
        // would show in the final check.
        CanvasScaler::SetViewShape(3, 4);
    }
    Engine::Runtime second;
    EXPECT_EQ(CanvasScaler::canvasSize(), (Vector2{1080, 1920}));
}

}  // namespace
