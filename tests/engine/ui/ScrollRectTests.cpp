#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using namespace Engine;

namespace {

// A view of 600 x 400 in the canvas's middle holding a content 600 x 2000 with its top on the
// view's top, and a button on the content under the view's centre.
struct Scroll {
    Runtime runtime;
    RectTransform& canvas = UiTestSupport::MakeCanvas();
    RectTransform& view = UiTestSupport::MakeElement("View", canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
    RectTransform& content =
        UiTestSupport::MakeElement("Content", view, {0.5f, 1.0f}, {0, 0}, {600, 2000}, {0.5f, 1.0f});
    UiTestSupport::CountedButton tile;
    ScrollRect* scroll = nullptr;

    Scroll() {
        UiTestSupport::AddImage(view);
        UiTestSupport::MakeButton(tile, "Tile", content, {0.5f, 1.0f}, {0, -200}, {600, 400});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->content = &content;
        scroll->horizontal = false;
        runtime.Step();
    }
};

TEST(ScrollRect, ADragMovesTheContentWithThePointerAndClicksNothing) {
    Scroll s;
    Input::PushPointerDown({540, 960});
    s.runtime.Step();
    for (int step = 1; step <= 10; ++step) {
        Input::PushPointerMove({560.0f, 960.0f + 30.0f * static_cast<float>(step)});
        s.runtime.Step();
    }
    EXPECT_FLOAT_EQ(s.content.anchoredPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(s.content.anchoredPosition().x, 0.0f) << "not a horizontal view";
    // The measured speed is smoothed: it nears the pointer's 30 units a frame.
    EXPECT_NEAR(s.scroll->velocity().y, 30.0f * 60.0f, 5.0f);
    Input::PushPointerUp({560, 1260});
    s.runtime.Step();
    EXPECT_EQ(s.tile.clicks, 0);
}

TEST(ScrollRect, AGlideSlowsDownAndStopsAtTheEnd) {
    Scroll s;
    s.scroll->SetVelocity({0.0f, 1000.0f});
    s.runtime.Step();
    const float first = s.content.anchoredPosition().y;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(s.scroll->velocity().y, 1000.0f);
    s.runtime.StepFrames(600);
    EXPECT_FLOAT_EQ(s.scroll->velocity().y, 0.0f);
    // 1000 a second at 0.135 a second left travels 1000 / -ln(0.135) ~ 499 units.
    EXPECT_NEAR(s.content.anchoredPosition().y, 499.0f, 15.0f);
    // Far past the end: it stops with the content's bottom on the view's.
    s.scroll->SetVelocity({0.0f, 100000.0f});
    s.runtime.StepFrames(60);
    EXPECT_FLOAT_EQ(s.content.anchoredPosition().y, 1600.0f);
    EXPECT_FLOAT_EQ(s.scroll->velocity().y, 0.0f);
}

TEST(ScrollRect, ContentMovedOffTheViewByCodeSettlesBackOverIt) {
    Scroll s;
    s.content.SetAnchoredPosition({0.0f, -250.0f});
    s.runtime.Step();
    EXPECT_FLOAT_EQ(s.content.anchoredPosition().y, 0.0f);
}

}  // namespace
