/*
 * Moves a scroll view's content by hand and checks how a vertical and a horizontal carousel follow
 * it. Each slide has a band of content positions; while the content has velocity, the current
 * index moves towards the band it lies in, one slide a frame. Three panels serve five slides: when
 * the current slide stands at one end of the row, the panel at the other end is taken round to
 * show the next slide, unless the carousel ends there. The drag tests call Initialization, then
 * StartRecalculating, and step one frame before they drag.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/ui/HorizontalUiSliderSwipeBehaviour.hpp"
#include "game/ui/VerticalUiSliderSwipeBehaviour.hpp"
#include "game/utils/RectTransformExtension.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using VeltranUtils::RectTransform::RectTransformExtension;

namespace {

using Order = std::vector<std::pair<GroupType, int>>;

// A scroll view of 600 x 400 with its slot and its content; the carousel on the view.
template <class Carousel>
struct SwipeView {
    Engine::RectTransform& canvas = UiTestSupport::MakeCanvas();
    Engine::RectTransform& viewport =
        UiTestSupport::MakeElement("Viewport", canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
    Engine::RectTransform& slot = UiTestSupport::MakeElement("Slot", viewport, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Engine::RectTransform& content =
        UiTestSupport::MakeElement("Content", viewport, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Engine::ScrollRect& scroll = viewport.gameObject().AddComponent<Engine::ScrollRect>();
    Carousel& carousel = viewport.gameObject().AddComponent<Carousel>();

    // Only wires the fields and leaves Initialization to the test, which can first choose the
    // growth direction or clear the scroll view.
    explicit SwipeView(int slides) {
        // Anchors from 0 to 1 with a size of zero stretch the slot over the viewport, so it
        // measures 600 x 400, the size of one slide.
        slot.SetAnchorMin({0, 0});
        slot.SetAnchorMax({1, 1});
        scroll.content = &content;
        carousel.scrollRect = &scroll;
        carousel.centeredPosition = &slot;
        carousel.contentTransform = &content;
        carousel.slidesMaxNumber = slides;
        // A callback stands in for a prefab: it makes a plain object under the parent it is
        // handed.
        carousel.groupPrefab = [](Engine::Transform& parent) -> Engine::GameObject& {
            return Engine::GameObject::Create("Panel", &parent);
        };
    }

    Engine::Vector3 ContentAt() const { return RectTransformExtension::GetLocalPosition(content); }
    // Flattens the row, in its own order, into pairs of panel and slide, so a single comparison
    // covers both where each panel stands and which slide it shows.
    Order Entries() const {
        Order order;
        for (const auto& entry : carousel.groupLogicIndexCollection()) {
            order.emplace_back(entry.groupType, entry.logicIndex);
        }
        return order;
    }
};

TEST(VerticalUiSliderSwipeBehaviour, BandsStartAnEighthIntoEachSlideAndExcludeTheirEdges) {
    Engine::Runtime runtime;
    SwipeView<VerticalUiSliderSwipeBehaviour> view(5);
    view.carousel.scrollRect = nullptr;
    view.carousel.Initialization();
    // No frame is stepped in this test, so this is the position Initialization itself set: five
    // slides of 400 make 2000, and half of that is 1000.
    const float p0 = view.ContentAt().y;
    EXPECT_FLOAT_EQ(p0, -1000.0f) << "the content is five slides high, its top at the view's centre";
    ASSERT_EQ(view.carousel.safeZoneDataCollection().size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const SafeZoneData& zone = view.carousel.safeZoneDataCollection()[static_cast<std::size_t>(k)];
        // An eighth of 400 is 50, so band k covers 50 to 350 past the start of its slide. Band 1
        // runs from p0 + 450 to p0 + 750, which is why p0 + 600 gives 1 below.
        EXPECT_FLOAT_EQ(zone.initialValue, p0 + 400.0f * static_cast<float>(k) + 50.0f);
        EXPECT_FLOAT_EQ(zone.endValue, p0 + 400.0f * static_cast<float>(k) + 350.0f);
    }
    EXPECT_EQ(view.carousel.CheckSlideVisible(p0 + 600.0f), 1);
    EXPECT_EQ(view.carousel.CheckSlideVisible(p0 + 450.0f), -1) << "on the edge of band 1";
    EXPECT_EQ(view.carousel.CheckSlideVisible(p0 + 50.0f), -1);
    EXPECT_EQ(view.carousel.CheckSlideVisible(p0 + 350.0f), -1);
    EXPECT_EQ(view.carousel.CheckSlideVisible(p0 + 380.0f), -1) << "between two bands";
    // Slot i counted from the content's top.
    EXPECT_FLOAT_EQ(RectTransformExtension::GetLocalPosition(*view.carousel.groupTransformCollection()[2]).y,
                    1000.0f - 200.0f - 800.0f);
}

TEST(VerticalUiSliderSwipeBehaviour, AFarDragAdvancesOneSlideAFrameAndRecyclesAtTheLastGroup) {
    Engine::Runtime runtime;
    // The capture has to exist before the carousel moves, since the end of the test looks for a
    // message logged during a recycle and for the absence of errors.
    Engine::LogCapture quiet;
    SwipeView<VerticalUiSliderSwipeBehaviour> view(5);
    view.carousel.Initialization();
    view.carousel.StartRecalculating();
    runtime.Step();
    // The view pulls the content's top onto its own: slide 0 centred, in its band.
    const float centred = view.ContentAt().y;
    // Half a slide above the starting position: -1000 + 200 = -800, inside band 0, which runs from
    // -950 to -650.
    EXPECT_FLOAT_EQ(centred, -800.0f);
    EXPECT_EQ(view.carousel.CheckSlideVisible(centred), 0);

    // Dragged up to slide 3's band at once: the index follows a slide a frame.
    RectTransformExtension::SetLocalY(view.content, centred + 3.0f * 400.0f);
    // The content is now at -800 + 1200 = 400, inside band 3 from 250 to 550, yet one step raises
    // the index only to 1. The velocity is set again before each of these steps because a content
    // at rest does not move the index, as the end of the test shows.
    view.scroll.SetVelocity({0.0f, 3000.0f});
    runtime.Step();
    EXPECT_EQ(view.carousel.slideCurrentIndex(), 1);
    view.scroll.SetVelocity({0.0f, 3000.0f});
    runtime.Step();
    EXPECT_EQ(view.carousel.slideCurrentIndex(), 2);
    // Slide 2 reached the last group: slide 0's panel went below it with slide 3.
    EXPECT_EQ(view.Entries(),
              (Order{{GroupType::Group1, 1}, {GroupType::Group2, 2}, {GroupType::Group0, 3}}));
    view.scroll.SetVelocity({0.0f, 3000.0f});
    runtime.Step();
    EXPECT_EQ(view.carousel.slideCurrentIndex(), 3);
    // Still: nothing moves however far the content is.
    view.scroll.SetVelocity({});
    RectTransformExtension::SetLocalY(view.content, centred + 4.0f * 400.0f);
    runtime.StepFrames(3);
    EXPECT_EQ(view.carousel.slideCurrentIndex(), 3);
    // The double space after "direction" is part of the expected text.
    EXPECT_TRUE(
        quiet.Contains(Engine::LogLevel::Info,
                       "Group Current index is 2 with order in logic group 2 caused a movement of Group0 in "
                       "down direction  to move itself following as reference the Group 2"));
    EXPECT_EQ(quiet.Count(Engine::LogLevel::Error), 0u);
}

TEST(HorizontalUiSliderSwipeBehaviour, RightGrowthBandsRunLeftwardsFromTheStart) {
    Engine::Runtime runtime;
    SwipeView<HorizontalUiSliderSwipeBehaviour> view(5);
    view.carousel.growDirection = HorizontalUiSliderSwipeBehaviour::SlideMove::Right;
    view.carousel.scrollRect = nullptr;
    view.carousel.Initialization();
    const float p0 = view.ContentAt().x;
    const float w = 600.0f;
    // Five slides of 600 make 3000, and growing to the right the content starts half of that to
    // the right.
    EXPECT_FLOAT_EQ(p0, 1500.0f);
    for (int k = 0; k < 5; ++k) {
        const SafeZoneData& zone = view.carousel.safeZoneDataCollection()[static_cast<std::size_t>(k)];
        const auto kw = static_cast<float>(k) * w;
        // The min and max keep the check independent of which field holds the larger value. Band 0
        // covers 975 to 1425 and band 1 covers 375 to 825.
        EXPECT_FLOAT_EQ(std::min(zone.initialValue, zone.endValue), p0 - kw - 7.0f * w / 8.0f);
        EXPECT_FLOAT_EQ(std::max(zone.initialValue, zone.endValue), p0 - kw - w / 8.0f);
    }
    EXPECT_EQ(view.carousel.CheckSlideVisible(p0 - w / 8.0f), -1);
    // 1424 is just inside band 0, whose right edge of 1425 is excluded; the check after it takes
    // the left edge of band 1, 375.
    EXPECT_EQ(view.carousel.CheckSlideVisible(p0 - w / 8.0f - 1.0f), 0);
    EXPECT_EQ(view.carousel.CheckSlideVisible(p0 - w - 7.0f * w / 8.0f), -1);
}

TEST(HorizontalUiSliderSwipeBehaviour, ALeftwardDragRecyclesTheLeftmostPanelAndStopsAtTheEnds) {
    Engine::Runtime runtime;
    Engine::LogCapture log;
    SwipeView<HorizontalUiSliderSwipeBehaviour> view(5);
    view.carousel.growDirection = HorizontalUiSliderSwipeBehaviour::SlideMove::Right;
    view.carousel.Initialization();
    view.carousel.StartRecalculating();
    runtime.Step();
    const float centred = view.ContentAt().x;
    EXPECT_FLOAT_EQ(centred, 1200.0f) << "slide 0 centred in the view";
    // Puts the content exactly on a slide and runs one frame, with a velocity to match the
    // direction: negative leads to later slides, positive back to earlier ones.
    const auto dragTo = [&](int slide, float velocityX) {
        RectTransformExtension::SetLocalX(view.content, centred - 600.0f * static_cast<float>(slide));
        view.scroll.SetVelocity({velocityX, 0.0f});
        runtime.Step();
    };
    // Slide 1 is in the middle panel, so the row stays as it was laid out.
    dragTo(1, -2000.0f);
    EXPECT_EQ(view.carousel.slideCurrentIndex(), 1);
    EXPECT_EQ(view.Entries(),
              (Order{{GroupType::Group0, 0}, {GroupType::Group1, 1}, {GroupType::Group2, 2}}));
    dragTo(2, -2000.0f);
    EXPECT_EQ(view.carousel.slideCurrentIndex(), 2);
    EXPECT_EQ(view.Entries(),
              (Order{{GroupType::Group1, 1}, {GroupType::Group2, 2}, {GroupType::Group0, 3}}));
    EXPECT_FLOAT_EQ(
        RectTransformExtension::GetLocalPosition(*view.carousel.groupTransformCollection()[0]).x,
        RectTransformExtension::GetLocalPosition(*view.carousel.groupTransformCollection()[2]).x + 600.0f);
    // Each entry still knows the panel the carousel made for it, wherever the row moved it.
    for (const auto& entry : view.carousel.groupLogicIndexCollection()) {
        EXPECT_EQ(entry.ownTransform,
                  view.carousel.groupTransformCollection()[static_cast<std::size_t>(entry.groupType)]);
    }
    // Slide 3 stands last in the row, so Group1 goes round to show slide 4. Reaching slide 4 then
    // moves no panel, since no slide follows it.
    dragTo(3, -2000.0f);
    dragTo(4, -2000.0f);
    EXPECT_EQ(view.carousel.slideCurrentIndex(), 4);
    // A count of one also shows that the recycles at slides 2 and 3 logged nothing at this level,
    // whereas the vertical test expects an Info message for a recycle.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 1u) << "the last slide is a limit";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Virtual Limit Reached"));
    EXPECT_EQ(view.Entries(),
              (Order{{GroupType::Group2, 2}, {GroupType::Group0, 3}, {GroupType::Group1, 4}}));
    // And back to the first: slide 0 is a limit too; nothing is recycled reaching it.
    dragTo(3, 2000.0f);
    // Slides 2 and 1 each stand first in the row when they are reached, so Group1 returns to slide
    // 1 and then Group0 to slide 0, which restores the starting order.
    dragTo(2, 2000.0f);
    dragTo(1, 2000.0f);
    EXPECT_EQ(view.Entries(),
              (Order{{GroupType::Group0, 0}, {GroupType::Group1, 1}, {GroupType::Group2, 2}}));
    const Order beforeFirst = view.Entries();
    dragTo(0, 2000.0f);
    EXPECT_EQ(view.carousel.slideCurrentIndex(), 0);
    EXPECT_EQ(view.Entries(), beforeFirst);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 2u);
}

}  // namespace
