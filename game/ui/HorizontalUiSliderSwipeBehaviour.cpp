#include "game/ui/HorizontalUiSliderSwipeBehaviour.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/utils/EnumerableExtension.hpp"
#include "game/utils/RectTransformExtension.hpp"

using VeltranUtils::Enumerable::EnumerableExtension;
using VeltranUtils::RectTransform::RectTransformExtension;

namespace {

float LocalX(const Engine::RectTransform& rect) {
    return RectTransformExtension::GetLocalPosition(rect).x;
}

}  // namespace

void HorizontalUiSliderSwipeBehaviour::Awake() {
    routineTag_ = "HorizontalUiSliderSwipeBehaviour ";
    routineTag_.append(std::to_string(reinterpret_cast<std::uintptr_t>(this)));
}

void HorizontalUiSliderSwipeBehaviour::OnDestroy() {
    StopRecalculating();
    snapTween_.Kill();
}

void HorizontalUiSliderSwipeBehaviour::SetGroupIndexToMove(int value) {
    groupIndexToMove_ = value;
    const auto found = std::find_if(
        groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.end(),
        [value](const GroupIndexInfo& entry) { return static_cast<int>(entry.groupType) == value; });
    if (found != groupLogicIndexCollection_.end()) {
        UpdateSingleGroupPanel(*found);
    }
}

void HorizontalUiSliderSwipeBehaviour::SetActiveGroupType(::GroupType value) {
    if (activeGroupType_ != ::GroupType::None) {
        GroupToDeactivate(activeGroupType_);
    }
    activeGroupType_ = value;
    if (value != ::GroupType::None) {
        GroupToActivate(value);
    }
}

Engine::RectTransform& HorizontalUiSliderSwipeBehaviour::Panel(const GroupIndexInfo& entry) const {
    return *groupTransformCollection_.at(static_cast<std::size_t>(entry.groupType));
}

void HorizontalUiSliderSwipeBehaviour::Initialization() {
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
    RectTransformExtension::SetLocalX(content, LocalX(content) + direction * elementWidth_ * (count * 0.5f));
    if (groupTransformCollection_.empty()) {
        const float height = RectTransformExtension::GetHeight(slot);
        for (int index = 0; index < GroupsNumber; ++index) {
            Engine::GameObject& made = groupPrefab(content.transform());
            Engine::RectTransform& panel = Engine::RectTransform::Of(made);
            RectTransformExtension::SetHeight(panel, height);
            RectTransformExtension::SetWidth(panel, elementWidth_);
            made.SetName("Group " + std::to_string(index));
            groupTransformCollection_.push_back(&panel);
            groupLogicIndexCollection_.push_back({static_cast<::GroupType>(index), index, &panel});
        }
    }
    groupCurrentIndex_ = 0;
    slideCurrentIndex_ = 0;
    SetActiveGroupType(::GroupType::Group0);
    RectTransformExtension::SetLocalPosition(slot, Engine::Vector3::zero());
    const float centre = LocalX(slot);
    const auto grow = static_cast<float>(growDirection);
    const float w = elementWidth_;
    for (std::size_t index = 0; index < groupTransformCollection_.size(); ++index) {
        const auto i = static_cast<float>(index);
        RectTransformExtension::SetLocalX(*groupTransformCollection_[index],
                                          centre - w * 0.5f * grow - w * i * grow + w * grow * count * 0.5f);
    }
    for (std::size_t index = 0; index < groupLogicIndexCollection_.size(); ++index) {
        GroupIndexInfo& entry = groupLogicIndexCollection_[index];
        entry.groupType = static_cast<::GroupType>(index);
        entry.logicIndex = static_cast<int>(index);
        entry.ownTransform = groupTransformCollection_[index];
    }
    if (growDirection == SlideMove::Left) {
        EnumerableExtension::SwapElement(groupLogicIndexCollection_, 0, 2);
    }
    for (const GroupIndexInfo& entry : groupLogicIndexCollection_) {
        UpdateSingleGroupPanel(entry);
    }
    if (Engine::ScrollRect* scroll = scrollRect.get()) {
        scroll->SetVelocity(Engine::Vector2::zero());
    }
    safeZoneDataCollection_.clear();
    const float quarter = w * 0.25f;
    float at = LocalX(content);
    for (int slide = 0; slide < slidesMaxNumber; ++slide) {
        SafeZoneData zone;
        at += quarter * grow * 0.5f;
        zone.initialValue = at;
        at += (w - quarter) * grow;
        zone.endValue = at;
        safeZoneDataCollection_.push_back(zone);
        at += quarter * grow * 0.5f;
    }
}

int HorizontalUiSliderSwipeBehaviour::CheckSlideVisible(float currentContentPosition) const {
    // Either order: Right growth lays its bands towards lower x, Left growth towards higher x.
    for (std::size_t index = 0; index < safeZoneDataCollection_.size(); ++index) {
        const SafeZoneData& zone = safeZoneDataCollection_[index];
        const float low = std::min(zone.initialValue, zone.endValue);
        const float high = std::max(zone.initialValue, zone.endValue);
        if (low < currentContentPosition && currentContentPosition < high) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

bool HorizontalUiSliderSwipeBehaviour::CheckIfMovingIsNecessary(SlideMove currentMoveDirection) {
    const int zone = CheckSlideVisible(LocalX(*contentTransform.get()));
    if (zone == -1 || zone == slideCurrentIndex_) {
        return false;
    }
    const int step = static_cast<int>(currentMoveDirection) * static_cast<int>(growDirection);
    if (slideCurrentIndex_ + step == -1 || slideCurrentIndex_ + step == slidesMaxNumber) {
        return false;
    }
    slideCurrentIndex_ += step;
    groupCurrentIndex_ += step;
    if (groupCurrentIndex_ < 0) {
        groupCurrentIndex_ = GroupsNumber - 1;
    } else if (groupCurrentIndex_ > GroupsNumber - 1) {
        groupCurrentIndex_ = 0;
    }
    SetActiveGroupType(static_cast<::GroupType>(slideCurrentIndex_ % GroupsNumber));
    if (slideCurrentIndex_ == 0 || slideCurrentIndex_ == slidesMaxNumber - 1) {
        Engine::Log::Info("Virtual Limit Reached");
        return false;
    }
    return true;
}

Engine::Routine HorizontalUiSliderSwipeBehaviour::RecalcultateSlidesPosition() {
    for (;;) {
        const Engine::ScrollRect* scroll = scrollRect.get();
        if (scroll != nullptr && scroll->velocity().sqrMagnitude() >= StillSquaredVelocity) {
            const SlideMove direction = scroll->velocity().x > 0.0f ? SlideMove::Left : SlideMove::Right;
            if (CheckIfMovingIsNecessary(direction)) {
                Recycle(direction);
            }
        }
        co_yield Engine::Timing::WaitForOneFrame;
    }
}

void HorizontalUiSliderSwipeBehaviour::Recycle(SlideMove direction) {
    const auto found = std::find_if(groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.end(),
                                    [this](const GroupIndexInfo& entry) {
                                        return static_cast<int>(entry.groupType) == groupCurrentIndex_;
                                    });
    const int count = static_cast<int>(groupLogicIndexCollection_.size());
    const auto position = static_cast<int>(found - groupLogicIndexCollection_.begin());
    if (found == groupLogicIndexCollection_.end() || (position > 0 && position < count - 1)) {
        return;
    }
    const float shift = elementWidth_ * static_cast<float>(direction);
    const auto grow = static_cast<int>(growDirection);
    GroupIndexInfo moved;
    if (position == 0) {
        moved = groupLogicIndexCollection_.back();
        RectTransformExtension::SetLocalX(Panel(moved),
                                          LocalX(Panel(groupLogicIndexCollection_.front())) - shift);
        moved.logicIndex = slideCurrentIndex_ + grow;
        // The last group moves to the front; rotating the three in place allocates nothing.
        std::rotate(groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.end() - 1,
                    groupLogicIndexCollection_.end());
        groupLogicIndexCollection_.front() = moved;
    } else {
        moved = groupLogicIndexCollection_.front();
        RectTransformExtension::SetLocalX(
            Panel(moved),
            LocalX(Panel(groupLogicIndexCollection_[static_cast<std::size_t>(position)])) - shift);
        std::rotate(groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.begin() + 1,
                    groupLogicIndexCollection_.end());
        moved.logicIndex = slideCurrentIndex_ - grow;
        groupLogicIndexCollection_.back() = moved;
    }
    SetGroupIndexToMove(static_cast<int>(moved.groupType));
}

float HorizontalUiSliderSwipeBehaviour::CentredPosition() const {
    const SafeZoneData& zone = safeZoneDataCollection_.at(static_cast<std::size_t>(slideCurrentIndex_));
    return (zone.initialValue + zone.endValue) * 0.5f;
}

void HorizontalUiSliderSwipeBehaviour::Snap() {
    Engine::RectTransform* content = contentTransform.get();
    if (content == nullptr || safeZoneDataCollection_.empty()) {
        return;
    }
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
    StopRecalculating();
    Engine::Timing::RunCoroutine(RecalcultateSlidesPosition(), Engine::Segment::Update, routineTag_);
}

void HorizontalUiSliderSwipeBehaviour::StopRecalculating() {
    Engine::Timing::KillCoroutines(routineTag_);
}
