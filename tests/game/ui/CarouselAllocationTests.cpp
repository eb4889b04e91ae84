// Built into the allocation-counting test binary: a drag through the slides, once the carousel is
// laid out, makes no heap allocation (recycling rotates the three groups in place).
#include <cstdint>
#include <type_traits>

#include <gtest/gtest.h>

#include "bench/AllocationCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/ui/HorizontalUiSliderSwipeBehaviour.hpp"
#include "game/ui/VerticalUiSliderSwipeBehaviour.hpp"
#include "game/utils/RectTransformExtension.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using VeltranUtils::RectTransform::RectTransformExtension;

namespace {

// Drags the content of a carousel of seven slides, 600 x 400 each, to every slide and back, a
// frame a slide, and counts what that allocates.
template <class Carousel>
std::uint64_t AllocationsOfADragThroughEverySlide(bool horizontal) {
    Engine::Runtime runtime;
    Engine::RectTransform& canvas = UiTestSupport::MakeCanvas();
    Engine::RectTransform& viewport =
        UiTestSupport::MakeElement("Viewport", canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
    Engine::RectTransform& slot = UiTestSupport::MakeElement("Slot", viewport, {0.5f, 0.5f}, {0, 0}, {0, 0});
    slot.SetAnchorMin({0, 0});
    slot.SetAnchorMax({1, 1});
    Engine::RectTransform& content =
        UiTestSupport::MakeElement("Content", viewport, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Engine::ScrollRect& scroll = viewport.gameObject().AddComponent<Engine::ScrollRect>();
    scroll.content = &content;
    Carousel& carousel = viewport.gameObject().AddComponent<Carousel>();
    carousel.scrollRect = &scroll;
    carousel.centeredPosition = &slot;
    carousel.contentTransform = &content;
    carousel.slidesMaxNumber = 7;
    carousel.groupPrefab = [](Engine::Transform& parent) -> Engine::GameObject& {
        return Engine::GameObject::Create("Panel", &parent);
    };
    if constexpr (std::is_same_v<Carousel, HorizontalUiSliderSwipeBehaviour>) {
        carousel.growDirection = Carousel::SlideMove::Right;
    }
    carousel.Initialization();
    carousel.StartRecalculating();
    runtime.StepFrames(3);
    const Engine::Vector3 start = RectTransformExtension::GetLocalPosition(content);
    // Down growth advances as the content rises; Right growth as it moves left.
    const float step = horizontal ? -600.0f : 400.0f;
    const auto dragTo = [&](int slide, float speed) {
        const float at = (horizontal ? start.x : start.y) + step * static_cast<float>(slide);
        if (horizontal) {
            RectTransformExtension::SetLocalX(content, at);
            scroll.SetVelocity({speed * (step > 0 ? 1.0f : -1.0f), 0.0f});
        } else {
            RectTransformExtension::SetLocalY(content, at);
            scroll.SetVelocity({0.0f, speed * (step > 0 ? 1.0f : -1.0f)});
        }
        runtime.Step();
    };
    const std::uint64_t before = Bench::AllocationCount();
    for (int slide = 1; slide < 7; ++slide) {
        dragTo(slide, 2000.0f);
    }
    const int reached = carousel.slideCurrentIndex();
    for (int slide = 5; slide >= 0; --slide) {
        dragTo(slide, -2000.0f);
    }
    const std::uint64_t made = Bench::AllocationCount() - before;
    EXPECT_EQ(reached, 6) << "the drag reached the last slide";
    EXPECT_EQ(carousel.slideCurrentIndex(), 0) << "and came back to the first";
    return made;
}

TEST(CarouselAllocation, ADragThroughTheVerticalSwipeCarouselAllocatesNothing) {
    EXPECT_EQ(AllocationsOfADragThroughEverySlide<VerticalUiSliderSwipeBehaviour>(false), 0u);
}

TEST(CarouselAllocation, ADragThroughTheHorizontalSwipeCarouselAllocatesNothing) {
    EXPECT_EQ(AllocationsOfADragThroughEverySlide<HorizontalUiSliderSwipeBehaviour>(true), 0u);
}

}  // namespace
