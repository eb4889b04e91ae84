/*
 * Lays out a sideways row of slides and keeps the current slide index in step with the content's x
 * while it scrolls. Initialization sizes the content, places the group panels and builds the bands
 * of x that belong to each slide. A per-frame routine then looks up the band under the content,
 * moves the index by one and recycles a panel when needed. Snap uses the same bands to glide to
 * the middle of the current one, so it depends on Initialization having run.
 */
#include "game/ui/HorizontalUiSliderSwipeBehaviour.hpp"

#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/utils/RectTransformExtension.hpp"

using VeltranUtils::RectTransform::RectTransformExtension;

namespace {

float LocalX(const Engine::RectTransform& rect) {
    return RectTransformExtension::GetLocalPosition(rect).x;
}

}  // namespace

void HorizontalUiSliderSwipeBehaviour::Awake() {
    // The object's address makes the tag its own, so stopping by tag leaves the routines of other
    // carousels running.
    routineTag_ = "HorizontalUiSliderSwipeBehaviour ";
    routineTag_.append(std::to_string(reinterpret_cast<std::uintptr_t>(this)));
}

void HorizontalUiSliderSwipeBehaviour::OnDestroy() {
    // The routine and the tween both work on objects that may go with this one, so both end here.
    StopRecalculating();
    snapTween_.Kill();
}

void HorizontalUiSliderSwipeBehaviour::Initialization() {
    // Both references must be alive here; they are dereferenced without a check.
    Engine::RectTransform& slot = *centeredPosition.get();
    Engine::RectTransform& content = *contentTransform.get();
    const auto count = static_cast<float>(slidesMaxNumber);
    elementWidth_ = RectTransformExtension::GetWidth(slot);
    RectTransformExtension::Copy(content, slot);
    float direction = 1.0f;
    if (growDirection == SlideMove::Left) {
        RectTransformExtension::SetSizeFromRight(content, count);
        direction = -1.0f;
    } else {
        RectTransformExtension::SetSizeFromLeft(content, count);
    }
    // Shifts the content by half the row, opposite in sign to growDirection's value. With 5 slides
    // of width 100 that is 250 to the right for Right growth and 250 to the left for Left growth.
    // The bands are built from the resulting x, so this must come before them.
    RectTransformExtension::SetLocalX(content, LocalX(content) + direction * elementWidth_ * (count * 0.5f));
    // Panels are created only while the row has none; a repeated Initialization lays out the
    // existing ones again.
    if (!HasGroups()) {
        const float height = RectTransformExtension::GetHeight(slot);
        for (int index = 0; index < GroupsNumber; ++index) {
            Engine::RectTransform& panel = Engine::RectTransform::Of(groupPrefab(content.transform()));
            RectTransformExtension::SetHeight(panel, height);
            RectTransformExtension::SetWidth(panel, elementWidth_);
            AddGroup(panel, true);
        }
    }
    StartAtFirstSlide();
    // The content has already copied the slot's placement, so the slot can be moved now.
    // PlaceGroups below reads its new x.
    RectTransformExtension::SetLocalPosition(slot, Engine::Vector3::zero());
    const auto grow = static_cast<float>(growDirection);
    const float w = elementWidth_;
    // With 5 slides of width 100, Right growth (grow is -1) gives 50 - 250 = -200 as the first
    // argument and 100 as the second. Left growth mirrors this to 200 and -100.
    PlaceGroups(LocalX(slot) - w * 0.5f * grow + w * grow * count * 0.5f, -w * grow);
    ResetOrder(growDirection == SlideMove::Left);
    FillGroups();
    if (Engine::ScrollRect* scroll = scrollRect.get()) {
        scroll->SetVelocity(Engine::Vector2::zero());
    }
    // Right growth lays its bands towards lower x, Left growth towards higher x.
    bands_.Build(LocalX(content), w, grow, slidesMaxNumber);
}

int HorizontalUiSliderSwipeBehaviour::CheckSlideVisible(float currentContentPosition) const {
    return bands_.Find(currentContentPosition);
}

bool HorizontalUiSliderSwipeBehaviour::CheckIfMovingIsNecessary(SlideMove currentMoveDirection) {
    const int zone = CheckSlideVisible(LocalX(*contentTransform.get()));
    // No band under the content, or still the current slide's band.
    if (zone == -1 || zone == slideCurrentIndex()) {
        return false;
    }
    // Equal directions step forward, opposite ones back: under Right growth, moving Left gives 1 *
    // -1 = -1, the earlier slide.
    const int step = static_cast<int>(currentMoveDirection) * static_cast<int>(growDirection);
    if (slideCurrentIndex() + step == -1 || slideCurrentIndex() + step == slidesMaxNumber) {
        return false;
    }
    // The index moves by one slide per call, however far the content went. It has also moved when
    // the end check below returns false, so false does not mean the slide is unchanged.
    AdvanceSlide(step);
    if (slideCurrentIndex() == 0 || slideCurrentIndex() == slidesMaxNumber - 1) {
        Engine::Log::Info("Virtual Limit Reached");
        return false;
    }
    return true;
}

Engine::Routine HorizontalUiSliderSwipeBehaviour::RecalcultateSlidesPosition() {
    for (;;) {
        const Engine::ScrollRect* scroll = scrollRect.get();
        // The limit is on the squared speed, so 0.1 stands for a speed of about 0.32.
        if (scroll != nullptr && scroll->velocity().sqrMagnitude() >= StillSquaredVelocity) {
            const SlideMove direction = scroll->velocity().x > 0.0f ? SlideMove::Left : SlideMove::Right;
            if (CheckIfMovingIsNecessary(direction)) {
                Recycle(direction);
            }
        }
        // Outside the conditions, so the loop gives up the frame even when nothing moves.
        co_yield Engine::Timing::WaitForOneFrame;
    }
}

void HorizontalUiSliderSwipeBehaviour::Recycle(SlideMove direction) {
    // Right growth lays the earlier slide to the left, in front of the row.
    RecycleAroundCentredGroup(elementWidth_ * static_cast<float>(direction), static_cast<int>(growDirection));
}

float HorizontalUiSliderSwipeBehaviour::CentredPosition() const {
    const SafeZoneData& zone = bands_.zones().at(static_cast<std::size_t>(slideCurrentIndex()));
    return (zone.initialValue + zone.endValue) * 0.5f;
}

void HorizontalUiSliderSwipeBehaviour::Snap() {
    Engine::RectTransform* content = contentTransform.get();
    // Before Initialization there are no bands, and CentredPosition would throw on its lookup.
    if (content == nullptr || bands_.zones().empty()) {
        return;
    }
    // Ends an earlier glide, so that two tweens never set the content's x at once.
    snapTween_.Kill();
    snapTween_ = Engine::TweenManager::Instance()
                     .To([content] { return LocalX(*content); },
                         [content](float x) { RectTransformExtension::SetLocalX(*content, x); },
                         CentredPosition(), SnapSeconds)
                     .SetUpdate(true)
                     .SetTarget(content->gameObject());
    snapTween_.Play();
}

void HorizontalUiSliderSwipeBehaviour::StartRecalculating() {
    // Calling this twice still leaves a single routine running.
    StopRecalculating();
    Engine::Timing::RunCoroutine(RecalcultateSlidesPosition(), Engine::Segment::Update, routineTag_);
}

void HorizontalUiSliderSwipeBehaviour::StopRecalculating() {
    Engine::Timing::KillCoroutines(routineTag_);
}
