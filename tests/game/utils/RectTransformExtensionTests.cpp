/*
 * Checks helpers that resize, copy, place and compare UI rectangles and that relate them to the
 * screen. The earlier tests build elements on a canvas and read back offsets, anchors or world
 * rectangles; the later ones use a shared fixture that puts one element on a canvas in a chosen
 * render mode with a turned camera. A runtime has to exist before canvases and elements are
 * created. Where a world or screen result is read after a change, the UI system is usually
 * refreshed first, so that the layout has taken the change in.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/utils/RectTransformExtension.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using Engine::RectTransform;
using Engine::Vector2;
using VeltranUtils::RectTransform::RectTransformExtension;

namespace {

// The changes are the new offset less the old one, so a negative minimum means that the left edge
// moved left.
struct SetWidthCase {
    const char* description;
    float pivotX;
    float offsetMinXChange;
    float offsetMaxXChange;
};

// The width goes from 100 to 200, and the extra 100 is shared out by the pivot: the left edge
// moves by -100 times pivotX and the right edge by 100 times (1 - pivotX). With pivotX 0.5 that is
// -50 and 50.
TEST(RectTransformExtension, SetWidthGrowsAboutThePivot) {
    const SetWidthCase cases[] = {
        {"centred pivot: both sides", 0.5f, -50.0f, 50.0f},
        {"left pivot: only the right side", 0.0f, 0.0f, 100.0f},
        {"right pivot: only the left side", 1.0f, -100.0f, 0.0f},
    };
    for (const SetWidthCase& test : cases) {
        SCOPED_TRACE(test.description);
        Engine::Runtime runtime;
        RectTransform& canvas = UiTestSupport::MakeCanvas();
        RectTransform& rect = UiTestSupport::MakeElement("Element", canvas, {0.5f, 0.5f}, {30, 40}, {100, 60},
                                                         {test.pivotX, 0.5f});
        // Taken by value before the resize, as the checks compare against the old edges.
        const Vector2 min = rect.offsetMin();
        const Vector2 max = rect.offsetMax();
        RectTransformExtension::SetWidth(rect, 200.0f);
        EXPECT_FLOAT_EQ(rect.offsetMin().x - min.x, test.offsetMinXChange);
        EXPECT_FLOAT_EQ(rect.offsetMax().x - max.x, test.offsetMaxXChange);
        EXPECT_FLOAT_EQ(RectTransformExtension::GetWidth(rect), 200.0f);
        // Height and lower edge are checked too, since a change of width must leave the vertical
        // axis alone.
        EXPECT_FLOAT_EQ(RectTransformExtension::GetHeight(rect), 60.0f);
        EXPECT_FLOAT_EQ(rect.offsetMin().y, min.y);
    }
}

TEST(RectTransformExtension, CopyTakesEverythingButThePivot) {
    Engine::Runtime runtime;
    RectTransform& canvas = UiTestSupport::MakeCanvas();
    RectTransform& source = UiTestSupport::MakeElement("Source", canvas, {0.2f, 0.3f}, {15, -25}, {120, 80});
    // Moves the upper anchor away from the lower one, so the source is stretched and a copy that
    // took only one of the anchors would be noticed.
    source.SetAnchorMax({0.4f, 0.6f});
    source.transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    // Starts with a different anchor, size and pivot, so that agreement afterwards can only come
    // from the copy.
    RectTransform& destination =
        UiTestSupport::MakeElement("Destination", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10}, {0.0f, 1.0f});
    RectTransformExtension::Copy(destination, source);
    EXPECT_EQ(destination.pivot(), Vector2(0.0f, 1.0f));
    EXPECT_EQ(destination.anchorMin(), source.anchorMin());
    EXPECT_EQ(destination.anchorMax(), source.anchorMax());
    EXPECT_EQ(destination.sizeDelta(), source.sizeDelta());
    EXPECT_EQ(destination.transform().localScale(), source.transform().localScale());
    // Same parent: the pivots sit at the same local position.
    EXPECT_EQ(RectTransformExtension::GetLocalPosition(destination),
              RectTransformExtension::GetLocalPosition(source));
}

// The two calls are not mirror images. From the bottom, anchors are stretched over the parent and
// the pivot is centred, and the size delta is 3 times the parent's 100, that is 300. From the top,
// anchors and pivot stay as they were and the size delta becomes 200, twice the height of 100 that
// parent and element share here.
TEST(RectTransformExtension, SizeFromBottomResetsAndSizeFromTopDoesNot) {
    Engine::Runtime runtime;
    RectTransform& canvas = UiTestSupport::MakeCanvas();
    RectTransform& parent = UiTestSupport::MakeElement("Parent", canvas, {0.5f, 0.5f}, {0, 0}, {400, 100});
    RectTransform& bottom =
        UiTestSupport::MakeElement("Bottom", parent, {0.1f, 0.2f}, {5, 5}, {50, 70}, {0.0f, 0.0f});
    RectTransformExtension::SetSizeFromBottom(bottom, 3.0f);
    EXPECT_FLOAT_EQ(bottom.sizeDelta().y, 300.0f);
    // The old width of 50 is gone: with the anchors stretched, a delta of 0 means exactly as wide
    // as the parent.
    EXPECT_FLOAT_EQ(bottom.sizeDelta().x, 0.0f);
    EXPECT_EQ(bottom.anchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(bottom.anchorMax(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(bottom.pivot(), Vector2(0.5f, 0.5f));

    // Given the parent's height of 100 from the start, unlike the element above with its 70.
    RectTransform& top =
        UiTestSupport::MakeElement("Top", parent, {0.1f, 0.2f}, {5, 5}, {50, 100}, {0.0f, 1.0f});
    RectTransformExtension::SetSizeFromTop(top, 3.0f);
    EXPECT_FLOAT_EQ(top.sizeDelta().y, 200.0f);
    EXPECT_EQ(top.anchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(top.anchorMax(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(top.pivot(), Vector2(0.0f, 1.0f));
}

// With stretched anchors the width is the parent's width plus the size delta. For a rate of 4 and
// a parent 300 wide the delta is 3 times 300, or 900, which makes 1200 in all.
TEST(RectTransformExtension, SizeFromLeftAndRightSpanRateParentWidths) {
    Engine::Runtime runtime;
    RectTransform& canvas = UiTestSupport::MakeCanvas();
    RectTransform& parent = UiTestSupport::MakeElement("Parent", canvas, {0.5f, 0.5f}, {0, 0}, {300, 100});
    // Both functions share one signature, so plain function pointers let the same checks run on
    // each; a new row is made for each so that the second does not start from the first one's
    // result.
    for (auto* size : {&RectTransformExtension::SetSizeFromLeft, &RectTransformExtension::SetSizeFromRight}) {
        RectTransform& row =
            UiTestSupport::MakeElement("Row", parent, {0.0f, 0.0f}, {7, 7}, {10, 10}, {0.0f, 0.0f});
        size(row, 4.0f);
        EXPECT_FLOAT_EQ(row.sizeDelta().x, 900.0f);
        EXPECT_FLOAT_EQ(RectTransformExtension::GetWidth(row), 1200.0f);
        EXPECT_EQ(row.pivot(), Vector2(0.5f, 0.5f));
    }
}

// A local position is measured from the parent's pivot, an anchored position from the anchor. Here
// the anchor sits at local (200, 100), so setting local y to -40 gives an anchored y of -40 - 100
// = -140 while x stays 0.
TEST(RectTransformExtension, LocalPositionMovesThePivotTheLayoutPlaces) {
    Engine::Runtime runtime;
    RectTransform& canvas = UiTestSupport::MakeCanvas();
    RectTransform& parent = UiTestSupport::MakeElement("Parent", canvas, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform& rect = UiTestSupport::MakeElement("Element", parent, {1.0f, 1.0f}, {0, 0}, {100, 50});
    // Anchored to the parent's top-right corner, 200 and 100 away from its centred pivot.
    EXPECT_EQ(RectTransformExtension::GetLocalPosition(rect), Engine::Vector3(200, 100, 0));
    RectTransformExtension::SetLocalY(rect, -40.0f);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0.0f, -140.0f));
    // Places the lower-left corner instead of the pivot. The parent's centre is at (540, 960) on
    // the canvas, and (-200, -100) from there is (340, 860), the origin expected below.
    RectTransformExtension::SetLeftBottomPosition(rect, {-200.0f, -100.0f});
    Engine::UiSystem::Current().Refresh();
    // The parent's lower-left corner on the canvas.
    EXPECT_TRUE(UiTestSupport::RectNear(rect.worldRect(), {340, 860, 100, 50}));
}

TEST(RectTransformExtension, ParentCanvasIsTheNearestOrNone) {
    Engine::Runtime runtime;
    RectTransform& canvas = UiTestSupport::MakeCanvas();
    RectTransform& rect = UiTestSupport::MakeElement("Element", canvas, {0.5f, 0.5f}, {0, 0}, {100, 50});
    EXPECT_EQ(RectTransformExtension::GetParentCanvas(rect),
              canvas.gameObject().GetComponent<Engine::Canvas>());
    // Created outside the canvas, so the search upwards finds none and the answer is null instead
    // of a failure.
    RectTransform& loose = RectTransform::Of(Engine::GameObject::Create("Loose"));
    EXPECT_EQ(RectTransformExtension::GetParentCanvas(loose), nullptr);
}

TEST(RectTransformExtension, OverlapIsStrict) {
    Engine::Runtime runtime;
    RectTransform& canvas = UiTestSupport::MakeCanvas();
    RectTransform& a =
        UiTestSupport::MakeElement("A", canvas, {0.0f, 0.0f}, {0, 0}, {100, 100}, {0.0f, 0.0f});
    // Starts at x 100, exactly where the first one ends: they share an edge but no area, and that
    // does not count as overlap.
    RectTransform& touching =
        UiTestSupport::MakeElement("Touching", canvas, {0.0f, 0.0f}, {100, 0}, {100, 100}, {0.0f, 0.0f});
    // Starts at x 99, so a strip one unit wide is shared, which is enough.
    RectTransform& overlapping =
        UiTestSupport::MakeElement("Overlapping", canvas, {0.0f, 0.0f}, {99, 50}, {100, 100}, {0.0f, 0.0f});
    Engine::UiSystem::Current().Refresh();
    EXPECT_FALSE(RectTransformExtension::InScreenRect(a, touching));
    EXPECT_TRUE(RectTransformExtension::InScreenRect(a, overlapping));
}

// The helper returns the anchored position that the second element needs for its pivot to land on
// the first one's pivot. The elements have different parents, anchors and sizes, so copying the
// anchored position over would not do; scale on the parent or on the element itself must not
// disturb the result.
TEST(RectTransformExtension, SwitchToRectTransformPutsOnePivotOnTheOther) {
    struct Case {
        const char* description;
        float toParentScale;
        float toScale;
        Vector2 toPivot;
    };
    const Case cases[] = {
        {"plain", 1.0f, 1.0f, {0.5f, 0.5f}},
        {"a scaled parent", 2.0f, 1.0f, {0.5f, 0.5f}},
        {"a scaled element with its pivot in a corner", 1.0f, 3.0f, {0.0f, 1.0f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        Engine::Runtime runtime;
        RectTransform& canvas = UiTestSupport::MakeCanvas();
        RectTransform& left = UiTestSupport::MakeElement("Left", canvas, {0.2f, 0.3f}, {10, -20}, {300, 200});
        RectTransform& from = UiTestSupport::MakeElement("From", left, {1.0f, 0.0f}, {-30, 40}, {50, 50});
        RectTransform& right = UiTestSupport::MakeElement("Right", canvas, {0.7f, 0.6f}, {0, 0}, {300, 200});
        right.transform().SetLocalScale({test.toParentScale, test.toParentScale, 1.0f});
        RectTransform& to =
            UiTestSupport::MakeElement("To", right, {0.5f, 0.5f}, {15, 15}, {80, 40}, test.toPivot);
        to.transform().SetLocalScale({test.toScale, test.toScale, 1.0f});
        // The scales have just been changed, so the layout is brought up to date before the
        // positions are converted.
        Engine::UiSystem::Current().Refresh();
        to.SetAnchoredPosition(RectTransformExtension::switchToRectTransform(from, to));
        Engine::UiSystem::Current().Refresh();
        const Engine::Rect& a = from.worldRect();
        const Engine::Rect& b = to.worldRect();
        // The pivot's world position is the rectangle's origin plus the pivot's share of its size.
        // The first element has its pivot in the centre, hence the 0.5; the other uses the pivot
        // of the case, for example the upper-left corner for (0, 1).
        EXPECT_NEAR(b.x + test.toPivot.x * b.width, a.x + 0.5f * a.width, 0.01f);
        EXPECT_NEAR(b.y + test.toPivot.y * b.height, a.y + 0.5f * a.height, 0.01f);
    }
}

// The default view is 540 x 960 pixels, half the canvas's units. The element spans canvas x 100 to
// 300 and y 200 to 300: view pixels x 50 to 150, y 100 to 150.
struct ScreenCanvas {
    // Kept in this order because members are initialised as declared: the element is built under
    // the canvas, so the canvas must come first. The references own nothing, and the runtime made
    // before this object has to outlive their use.
    Engine::Canvas& canvas;
    RectTransform& element;
    Engine::Camera& camera;

    explicit ScreenCanvas(Engine::Canvas::RenderMode mode, bool withCamera)
        : canvas(UiTestSupport::MakeCanvas().gameObject().GetRequiredComponent<Engine::Canvas>()),
          element(UiTestSupport::MakeElement("Element", canvas.rectTransform(), {0.0f, 0.0f}, {100, 200},
                                             {200, 100}, {0.0f, 0.0f})),
          camera(Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>()) {
        canvas.fitSafeArea = false;
        canvas.renderMode = mode;
        // A camera anywhere, turned and with its lens shifted: the canvas fills its view wherever.
        camera.transform().SetPosition({3, -2, 7});
        camera.transform().SetRotation(Engine::Quaternion::Euler(20, -35, 10));
        camera.lensShift = {0.1f, -0.2f};
        // The camera exists in either case but is attached only on request, which allows camera
        // mode without a camera and overlay mode with one.
        if (withCamera) {
            canvas.worldCamera = &camera;
        }
        canvas.planeDistance = 12.0f;
        // Comes last, after mode, camera and plane distance are set, so the layout is computed
        // from the final settings.
        Engine::UiSystem::Current().Refresh();
    }
};

using Mode = Engine::Canvas::RenderMode;

// Points are in view pixels, where the element covers x 50 to 150 and y 100 to 150. So (60, 120)
// is inside, (160, 120) lies to the right and (60, 90) below. The corner (150, 150) counts as
// inside, unlike the strict test between two rectangles.
TEST(RectTransformExtension, InScreenRectReadsThePointByTheCanvasMode) {
    struct Case {
        const char* description;
        Mode mode;
        bool withCamera;
        Vector2 screenPoint;
        bool inside;
    };
    const Case cases[] = {
        {"overlay, inside", Mode::ScreenSpaceOverlay, false, {60, 120}, true},
        {"overlay, on the corner", Mode::ScreenSpaceOverlay, false, {150, 150}, true},
        {"overlay, beside", Mode::ScreenSpaceOverlay, false, {160, 120}, false},
        {"overlay, a camera given but not used", Mode::ScreenSpaceOverlay, true, {60, 120}, true},
        {"camera, inside", Mode::ScreenSpaceCamera, true, {60, 120}, true},
        {"camera, below", Mode::ScreenSpaceCamera, true, {60, 90}, false},
        {"camera mode without its camera", Mode::ScreenSpaceCamera, false, {60, 120}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        Engine::Runtime runtime;
        ScreenCanvas screen(test.mode, test.withCamera);
        EXPECT_EQ(RectTransformExtension::InScreenRect(screen.element, test.screenPoint), test.inside);
    }
    // The runtimes of the loop have ended with their scopes, so this one starts with no canvas at
    // all.
    Engine::Runtime runtime;
    RectTransform& loose = RectTransform::Of(Engine::GameObject::Create("Loose"));
    EXPECT_FALSE(RectTransformExtension::InScreenRect(loose, Vector2{0, 0})) << "on no canvas";
}

TEST(RectTransformExtension, GetScreenRectGoesThroughTheCanvasCamera) {
    {
        Engine::Runtime runtime;
        ScreenCanvas screen(Mode::ScreenSpaceCamera, true);
        // Half the canvas units: position (100, 200) becomes (50, 100) and size (200, 100) becomes
        // (100, 50). The tolerance covers rounding on the way through the turned camera.
        EXPECT_TRUE(UiTestSupport::RectNear(RectTransformExtension::GetScreenRect(screen.element),
                                            {50, 100, 100, 50}, 0.05f));
        // Moving the camera moves the canvas with it: the element stays where it shows.
        screen.camera.transform().SetPosition({-40, 8, 1});
        // No refresh stands between the move and this reading, so the result must not depend on
        // the caller asking for one.
        EXPECT_TRUE(UiTestSupport::RectNear(RectTransformExtension::GetScreenRect(screen.element),
                                            {50, 100, 100, 50}, 0.05f));
    }
    // Covers both ways to have no usable canvas camera: camera mode with none attached, and
    // overlay mode where the attached one is not used. An empty rectangle is the answer to both.
    for (const bool withCamera : {false, true}) {
        SCOPED_TRACE(withCamera);
        Engine::Runtime runtime;
        ScreenCanvas overlay(withCamera ? Mode::ScreenSpaceOverlay : Mode::ScreenSpaceCamera, withCamera);
        EXPECT_EQ(RectTransformExtension::GetScreenRect(overlay.element), Engine::Rect{});
    }
}

TEST(RectTransformExtension, CornersCountWhereTheCameraShowsThem) {
    struct Case {
        const char* description;
        Vector2 position;
        Vector2 size;
        // The number of corners on the screen, from 0 to 4; the two yes-or-no answers below follow
        // from it as more than 0 and exactly 4.
        int visible;
    };
    // Canvas units: the view's right edge is x 1080, its top y 1920; both are off the screen.
    const Case cases[] = {
        {"wholly inside", {100, 200}, {200, 100}, 4},
        {"over the right edge", {1000, 200}, {200, 100}, 2},
        {"over the top-right corner", {1000, 1850}, {200, 100}, 1},
        {"beyond the top", {100, 2000}, {200, 100}, 0},
    };
    // For the top-right case the element spans x 1000 to 1200 and y 1850 to 1950. Only its
    // lower-left corner has x below 1080 and y below 1920, so the count is 1; at y 200 both left
    // corners qualify and it is 2.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        Engine::Runtime runtime;
        ScreenCanvas screen(Mode::ScreenSpaceCamera, true);
        screen.element.SetAnchoredPosition(test.position);
        screen.element.SetSizeDelta(test.size);
        Engine::UiSystem::Current().Refresh();
        const int count = RectTransformExtension::CountCornersVisibleFrom(screen.element, screen.camera);
        EXPECT_EQ(count, test.visible);
        EXPECT_EQ(RectTransformExtension::IsVisibleFrom(screen.element, screen.camera), test.visible > 0);
        EXPECT_EQ(RectTransformExtension::IsFullyVisibleFrom(screen.element, screen.camera),
                  test.visible == 4);
    }
    // Seen by a camera that looks the other way, the canvas is behind it: its mirrored
    // projections would fall on the screen, but nothing there is shown.
    Engine::Runtime runtime;
    ScreenCanvas screen(Mode::ScreenSpaceCamera, true);
    Engine::Camera& back = Engine::GameObject::Create("Back").AddComponent<Engine::Camera>();
    back.transform().SetPosition(screen.camera.transform().position());
    // Half a turn about the camera's own up axis, applied on the right of its rotation, so the new
    // camera looks exactly backwards from the same place.
    back.transform().SetRotation(screen.camera.transform().rotation() * Engine::Quaternion::Euler(0, 180, 0));
    back.lensShift = {-0.1f, 0.2f};
    // The element now spans x 440 to 640 and y 860 to 960, near the middle of the canvas, so a
    // count of 0 cannot come from lying past an edge.
    screen.element.SetAnchoredPosition({440, 860});
    Engine::UiSystem::Current().Refresh();
    EXPECT_EQ(RectTransformExtension::CountCornersVisibleFrom(screen.element, back), 0);
}

}  // namespace
