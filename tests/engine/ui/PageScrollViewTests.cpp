/*
 * Drives a paged scroll view through code, pointer input and presses by name, and checks where its
 * content comes to rest and which signals it sends. A page change takes effect at once in
 * currentPage(), while the content glides there over the following frames. The signals are
 * therefore split: one for the start of movement, one for the new page and one for the arrival.
 * Tests step the runtime for 120 frames, two seconds, to let a glide finish.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiInput.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using namespace Engine;
using UiTestSupport::MakeCanvas;
using UiTestSupport::MakeElement;

namespace {

// A 1000-unit-wide view at the centre of the canvas with four pages, each with a button; every
// signal recorded as text.
class PageScroll : public ::testing::Test {
protected:
    void SetUp() override {
        RectTransform& canvas = MakeCanvas();
        RectTransform& viewport = MakeElement("Pages", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 800});
        UiTestSupport::AddImage(viewport);
        viewport.gameObject().AddComponent<RectMask>();
        // Anchor and pivot both sit in the lower left corner, so an anchored x of -1000 x n brings
        // page n into view.
        RectTransform& pages = MakeElement("Content", viewport, {0, 0}, {0, 0}, {4000, 800}, {0, 0});
        // The buttons sit at the middle of their pages, at content x 500, 1500, 2500 and 3500.
        for (int i = 0; i < 4; ++i) {
            UiTestSupport::MakeButton(buttons[i], "Tile" + std::to_string(i), pages, {0, 0},
                                      {500.0f + 1000.0f * static_cast<float>(i), 400}, {400, 400});
        }
        view = &viewport.gameObject().AddComponent<PageScrollView>();
        view->content = &pages;
        // The signals append to one list, so a test can check their order across kinds as well as
        // their number.
        view->changeStarted.Connect([this] { events.push_back("start"); });
        view->pageChanged.Connect([this](int page) { events.push_back("page " + std::to_string(page)); });
        view->changeEnded.Connect([this](int page) { events.push_back("end " + std::to_string(page)); });
        content = &pages;
    }

    Runtime runtime;
    PageScrollView* view = nullptr;
    RectTransform* content = nullptr;
    UiTestSupport::CountedButton buttons[4];
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(PageScroll, GoToScreenGlidesThereAndSnaps) {
    EXPECT_EQ(UiInput::FindPressable("Tile1"), nullptr) << "a page off the view is clipped away";
    view->GoToScreen(2);
    // Asking again for the page already under way repeats the page signal but not the start
    // signal, as the event list below shows.
    view->GoToScreen(2);
    EXPECT_EQ(view->currentPage(), 2);
    runtime.Step();
    // Content moves left as pages advance, so its x runs from 0 down to -2000.
    const float first = content->anchoredPosition().x;
    EXPECT_LT(first, 0.0f);
    EXPECT_GT(first, -2000.0f);
    // The 7.5-per-second approach: an eighth of the way the first frame.
    EXPECT_NEAR(first, -2000.0f * 7.5f / 60.0f, 0.5f);
    runtime.StepFrames(120);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -2000.0f);
    EXPECT_FALSE(view->isMoving());
    EXPECT_NE(UiInput::FindPressable("Tile2"), nullptr);
    EXPECT_EQ(events, (Events{"start", "page 2", "page 2", "end 2"}));
}

TEST_F(PageScroll, OutOfRangePagesAndTheEndsAreIgnoredUnlessInfinite) {
    // Pages run from 0 to 3, so both calls miss by one at either end.
    view->GoToScreen(4);
    view->GoToScreen(-1);
    view->SetCurrentPage(0);  // the current page
    view->PreviousScreen();
    EXPECT_TRUE(events.empty());
    view->SetCurrentPage(3);
    // The glide must finish here for "end 3" to appear before the next change.
    runtime.StepFrames(120);
    view->NextScreen();
    EXPECT_EQ(view->currentPage(), 3);
    view->infinite = true;
    // From the last page, infinite wraps round to page 0. No frame follows, so the list ends with
    // the page signal and has no "end 0".
    view->NextScreen();
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(events, (Events{"start", "page 3", "end 3", "start", "page 0"}));
}

TEST_F(PageScroll, ASlowDragFollowsThePointerAndSettlesOnTheNearestPageWithoutClicking) {
    // With quick swipes off, only the distance dragged decides the page.
    view->fastSwipe = false;
    Input::PushPointerDown({540, 960});  // on Tile0
    runtime.Step();
    // Thirty moves of 20 units drag the content by 600. That is past the half-way mark of 500, so
    // page 1 is current even before the release.
    for (int step = 1; step <= 30; ++step) {
        Input::PushPointerMove({540.0f - 20.0f * static_cast<float>(step), 960});
        runtime.Step();
    }
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -600.0f);
    EXPECT_EQ(view->currentPage(), 1);
    Input::PushPointerUp({-60, 960});
    runtime.StepFrames(120);
    // The release leaves the content at -600, and it then glides on to rest at page 1.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -1000.0f);
    EXPECT_EQ(buttons[0].clicks, 0) << "a drag is no click";
    EXPECT_EQ(events, (Events{"start", "page 1", "end 1"}));
}

TEST_F(PageScroll, AQuickSwipeGoesToTheNextPageAndATapStillClicks) {
    Input::PushPointerDown({540, 960});
    runtime.Step();
    // A drag of 100 units is far short of half a page, so by distance alone the view would fall
    // back to page 0. The quick release is what carries it to page 1.
    Input::PushPointerMove({440, 960});
    runtime.Step();
    Input::PushPointerUp({440, 960});
    runtime.StepFrames(120);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -1000.0f);
    EXPECT_EQ(buttons[0].clicks, 0);

    Input::PushTap({540, 960});  // Tile1 now sits in the middle
    runtime.Step();
    EXPECT_EQ(buttons[1].clicks, 1);
    EXPECT_EQ(view->currentPage(), 1);
}

// A script's "press" of a page, off the view and so not pressable, brings it on as swipes would;
// a name that is no page, or a page of a view that is not shown, presses nothing.
TEST_F(PageScroll, PressingAPageByNameGoesToItWhileTheViewIsShown) {
    // At this point the view stands at page 0, so Tile3 lies outside the mask.
    runtime.Step();
    EXPECT_TRUE(UiInput::Press("Tile3"));
    EXPECT_EQ(view->currentPage(), 3);
    runtime.StepFrames(120);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -3000.0f);
    EXPECT_EQ(buttons[3].clicks, 0) << "going to a page is not a click on it";
    // The content object holds the pages but is not one itself.
    EXPECT_FALSE(UiInput::GoToPage("Content"));
    EXPECT_FALSE(UiInput::Press("NoSuchPage"));
    // An alpha of 0 on the view's own object counts as not shown. Tile0 is a real page, yet
    // pressing it now fails and the page stays at 3.
    view->gameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    EXPECT_FALSE(UiInput::Press("Tile0"));
    EXPECT_EQ(view->currentPage(), 3);
}

}  // namespace
