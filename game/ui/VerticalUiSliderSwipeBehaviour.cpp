/*
 * Turns the drag of a scroll view into a current slide index and moves panels to keep up with it.
 * Initialization sizes and places the content, makes or re-places the panels and builds the bands
 * from the content's local y. Each frame the routine reads the scroll velocity,
 * CheckIfMovingIsNecessary compares the content's y with those bands, and a true answer leads to
 * Recycle. Changing the slide count, growth or slot size therefore calls for Initialization again.
 */
#include "game/ui/VerticalUiSliderSwipeBehaviour.hpp"

#include <cstdint>

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/utils/RectTransformExtension.hpp"

using VeltranUtils::RectTransform::RectTransformExtension;

namespace {

float LocalY(const Engine::RectTransform& rect) {
    return RectTransformExtension::GetLocalPosition(rect).y;
}

const char* MemberName(VerticalUiSliderSwipeBehaviour::SlideMove move) {
    return move == VerticalUiSliderSwipeBehaviour::SlideMove::Down ? "Down" : "Up";
}

}  // namespace

void VerticalUiSliderSwipeBehaviour::AwakeRunMode() {
    EnhancedBehaviour::AwakeRunMode();
    // The address makes the tag differ between live instances, so stopping one slider leaves
    // another's routine running. Starting and stopping both use the tag, so it is set here first.
    routineTag_ = "VerticalUiSliderSwipeBehaviour ";
    routineTag_.append(std::to_string(reinterpret_cast<std::uintptr_t>(this)));
}

void VerticalUiSliderSwipeBehaviour::OnDestroy() {
    // The routine uses this object's members, so it is ended before the object goes away.
    StopRecalculating();
    EnhancedBehaviour::OnDestroy();
}

void VerticalUiSliderSwipeBehaviour::Initialization() {
    Engine::RectTransform& slot = *centeredPosition.get();
    Engine::RectTransform& content = *contentTransform.get();
    const auto count = static_cast<float>(slidesMaxNumber);
    elementHeight_ = RectTransformExtension::GetHeight(slot);
    RectTransformExtension::Copy(content, slot);
    float direction = -1.0f;
    if (growDirection == SlideMove::Down) {
        RectTransformExtension::SetSizeFromTop(content, count);
    } else {
        RectTransformExtension::SetSizeFromBottom(content, count);
        direction = 1.0f;
    }
    // Shifts the content by half its full height, down for Down growth and up for Up: 4 slides of
    // 100 units give 200.
    RectTransformExtension::SetLocalY(content, LocalY(content) + direction * elementHeight_ * count / 2.0f);
    // Panels already made stay (they are placed again below); the first call makes them.
    if (!HasGroups()) {
        const float width = RectTransformExtension::GetWidth(slot);
        for (int index = 0; index < GroupsNumber; ++index) {
            Engine::RectTransform& panel = Engine::RectTransform::Of(groupPrefab(content.transform()));
            RectTransformExtension::SetHeight(panel, elementHeight_);
            RectTransformExtension::SetWidth(panel, width);
            AddGroup(panel, true);
        }
    }
    if (Engine::Log::Enabled(Engine::LogLevel::Info)) {
        Engine::Log::Info(fmt::format("{} {} {}", elementHeight_, content.sizeDelta().y, LocalY(content)));
    }
    StartAtFirstSlide();
    // With the slot at zero, LocalY(slot) adds nothing to the start passed to PlaceGroups. For 4
    // slides of 100 units, Down growth starts at -50 + 200 = 150 and steps by -100; Up growth
    // starts at -150 and steps by 100.
    RectTransformExtension::SetLocalPosition(slot, Engine::Vector3::zero());
    const auto grow = static_cast<float>(growDirection);
    const float h = elementHeight_;
    // Slide i's slot counted from the top (Down) or the bottom (Up) of a content count slides high.
    PlaceGroups(LocalY(slot) - h * 0.5f * grow + h * grow * count * 0.5f, -h * grow);
    ResetOrder(growDirection == SlideMove::Up);
    FillGroups();
    // Speed left from an earlier drag would otherwise let the routine advance the slide just reset
    // to the first.
    if (Engine::ScrollRect* scroll = scrollRect.get()) {
        scroll->SetVelocity(Engine::Vector2::zero());
    }
    // The bands follow the way the content moves as the slides advance: up for Down growth, down
    // for Up growth, so either growth finds its slides.
    bands_.Build(LocalY(content), h, grow, slidesMaxNumber);
}

int VerticalUiSliderSwipeBehaviour::CheckSlideVisible(float currentContentPosition) const {
    return bands_.Find(currentContentPosition);
}

// Changes state as well as answering: the current slide may advance even when the result is false.
// The band only tells that the slide is out of date; the direction passed in decides which way it
// steps.
bool VerticalUiSliderSwipeBehaviour::CheckIfMovingIsNecessary(SlideMove currentMoveDirection) {
    const float position = LocalY(*contentTransform.get());
    const int zone = CheckSlideVisible(position);
    if (zone == -1 || zone == slideCurrentIndex()) {
        return false;
    }
    // The product turns a movement into an index step: Down movement gives +1 under Down growth
    // and -1 under Up growth. A step to -1 or slidesMaxNumber is dropped, so the index stays in
    // range.
    const int step = static_cast<int>(currentMoveDirection) * static_cast<int>(growDirection);
    if (slideCurrentIndex() + step == -1 || slideCurrentIndex() + step == slidesMaxNumber) {
        return false;
    }
    AdvanceSlide(step);
    // The diagnostics are built only for a log that takes them: a drag then writes no text.
    if (Engine::Log::Enabled(Engine::LogLevel::Info)) {
        Engine::Log::Info(fmt::format("{} {} {} {} {} {} {}", position, zone,
                                      MemberName(currentMoveDirection), MemberName(growDirection),
                                      slideCurrentIndex(), groupCurrentIndex(),
                                      ToMemberName(ActiveGroupType())));
    }
    // With 5 slides this is true on arriving at 1, 2 or 3; arriving at 0 or 4 recycles no panel.
    return slideCurrentIndex() != 0 && slideCurrentIndex() != slidesMaxNumber - 1;
}

Engine::Routine VerticalUiSliderSwipeBehaviour::RecalcultateSlidesPosition() {
    for (;;) {
        const Engine::ScrollRect* scroll = scrollRect.get();
        // The threshold applies to the squared speed, so 0.1 means about 0.32 units a second.
        // Without a scroll view the routine just waits for the next frame.
        if (scroll != nullptr && scroll->velocity().sqrMagnitude() >= StillSquaredVelocity) {
            // A vertical speed of exactly zero, as in a purely sideways drag, counts as Up.
            const SlideMove direction = scroll->velocity().y > 0.0f ? SlideMove::Down : SlideMove::Up;
            if (CheckIfMovingIsNecessary(direction)) {
                Recycle(direction);
            }
        }
        co_yield Engine::Timing::WaitForOneFrame;
    }
}

void VerticalUiSliderSwipeBehaviour::Recycle(SlideMove direction) {
    const int position = RecycleAroundCentredGroup(elementHeight_ * static_cast<float>(direction),
                                                   -static_cast<int>(growDirection));
    if (position == -1 || !Engine::Log::Enabled(Engine::LogLevel::Info)) {
        return;
    }
    // The panel it was placed against: after the one moved to the front, or before the one moved last.
    const auto reference = static_cast<std::size_t>(position == 0 ? 1 : position - 1);
    Engine::Log::Info("Group Current index is " + std::to_string(groupCurrentIndex()) +
                      " with order in logic group " + std::to_string(position) + " caused a movement of " +
                      ToMemberName(static_cast<::GroupType>(GroupIndexToMove())) + " in " +
                      (position == 0 ? "up" : "down") +
                      " direction  to move itself following as reference the " +
                      Panel(groupLogicIndexCollection()[reference]).gameObject().name());
}

void VerticalUiSliderSwipeBehaviour::StartRecalculating() {
    // Ends the routine already running under this tag, so repeated starts do not advance the slide
    // twice a frame.
    StopRecalculating();
    Engine::Timing::RunCoroutine(RecalcultateSlidesPosition(), Engine::Segment::Update, routineTag_);
}

void VerticalUiSliderSwipeBehaviour::StopRecalculating() {
    Engine::Timing::KillCoroutines(routineTag_);
}
