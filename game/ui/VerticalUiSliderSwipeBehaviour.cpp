#include "game/ui/VerticalUiSliderSwipeBehaviour.hpp"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/utils/EnumerableExtension.hpp"
#include "game/utils/RectTransformExtension.hpp"

using VeltranUtils::Enumerable::EnumerableExtension;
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
    routineTag_ = "VerticalUiSliderSwipeBehaviour ";
    routineTag_.append(std::to_string(reinterpret_cast<std::uintptr_t>(this)));
}

void VerticalUiSliderSwipeBehaviour::OnDestroy() {
    StopRecalculating();
    EnhancedBehaviour::OnDestroy();
}

void VerticalUiSliderSwipeBehaviour::SetGroupIndexToMove(int value) {
    groupIndexToMove_ = value;
    const auto found = std::find_if(
        groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.end(),
        [value](const GroupIndexInfo& entry) { return static_cast<int>(entry.groupType) == value; });
    if (found != groupLogicIndexCollection_.end()) {
        UpdateSingleGroupPanel(*found);
    }
}

void VerticalUiSliderSwipeBehaviour::SetActiveGroupType(::GroupType value) {
    if (activeGroupType_ != ::GroupType::None) {
        GroupToDeactivate(activeGroupType_);
    }
    activeGroupType_ = value;
    if (value != ::GroupType::None) {
        GroupToActivate(value);
    }
}

Engine::RectTransform& VerticalUiSliderSwipeBehaviour::Panel(const GroupIndexInfo& entry) const {
    return *groupTransformCollection_.at(static_cast<std::size_t>(entry.groupType));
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
    RectTransformExtension::SetLocalY(content, LocalY(content) + direction * elementHeight_ * count / 2.0f);
    // Panels already made stay (they are placed again below); the first call makes them.
    if (groupTransformCollection_.empty()) {
        const float width = RectTransformExtension::GetWidth(slot);
        for (int index = 0; index < GroupsNumber; ++index) {
            Engine::GameObject& made = groupPrefab(content.transform());
            Engine::RectTransform& panel = Engine::RectTransform::Of(made);
            RectTransformExtension::SetHeight(panel, elementHeight_);
            RectTransformExtension::SetWidth(panel, width);
            made.SetName("Group " + std::to_string(index));
            groupTransformCollection_.push_back(&panel);
            groupLogicIndexCollection_.push_back({static_cast<::GroupType>(index), index});
        }
    }
    if (Engine::Log::Enabled(Engine::LogLevel::Info)) {
        Engine::Log::Info(fmt::format("{} {} {}", elementHeight_, content.sizeDelta().y, LocalY(content)));
    }
    groupCurrentIndex_ = 0;
    slideCurrentIndex_ = 0;
    SetActiveGroupType(::GroupType::Group0);
    RectTransformExtension::SetLocalPosition(slot, Engine::Vector3::zero());
    const float centre = LocalY(slot);
    const auto grow = static_cast<float>(growDirection);
    const float h = elementHeight_;
    for (std::size_t index = 0; index < groupTransformCollection_.size(); ++index) {
        const auto i = static_cast<float>(index);
        RectTransformExtension::SetLocalY(*groupTransformCollection_[index],
                                          centre - h * 0.5f * grow - h * i * grow + h * grow * count * 0.5f);
    }
    for (std::size_t index = 0; index < groupLogicIndexCollection_.size(); ++index) {
        groupLogicIndexCollection_[index] = {static_cast<::GroupType>(index), static_cast<int>(index)};
    }
    if (growDirection == SlideMove::Up) {
        EnumerableExtension::SwapElement(groupLogicIndexCollection_, 0, 2);
    }
    for (const GroupIndexInfo& entry : groupLogicIndexCollection_) {
        UpdateSingleGroupPanel(entry);
    }
    if (Engine::ScrollRect* scroll = scrollRect.get()) {
        scroll->SetVelocity(Engine::Vector2::zero());
    }
    // The bands follow the way the content moves as the slides advance: up for Down growth, down
    // for Up growth, so either growth finds its slides.
    safeZoneDataCollection_.clear();
    const float quarter = h * 0.25f;
    float at = LocalY(content);
    for (int slide = 0; slide < slidesMaxNumber; ++slide) {
        SafeZoneData zone;
        zone.initialValue = at + quarter * 0.5f * grow;
        zone.endValue = zone.initialValue + (h - quarter) * grow;
        safeZoneDataCollection_.push_back(zone);
        at = zone.endValue + quarter * 0.5f * grow;
    }
}

int VerticalUiSliderSwipeBehaviour::CheckSlideVisible(float currentContentPosition) const {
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

bool VerticalUiSliderSwipeBehaviour::CheckIfMovingIsNecessary(SlideMove currentMoveDirection) {
    const float position = LocalY(*contentTransform.get());
    const int zone = CheckSlideVisible(position);
    if (zone == -1 || zone == slideCurrentIndex_) {
        return false;
    }
    const int step = static_cast<int>(currentMoveDirection) * static_cast<int>(growDirection);
    if (slideCurrentIndex_ + step == -1 || slideCurrentIndex_ + step == slidesMaxNumber) {
        return false;
    }
    slideCurrentIndex_ += step;
    const int count = static_cast<int>(groupLogicIndexCollection_.size());
    groupCurrentIndex_ += step;
    if (groupCurrentIndex_ < 0) {
        groupCurrentIndex_ = count - 1;
    } else if (groupCurrentIndex_ > count - 1) {
        groupCurrentIndex_ = 0;
    }
    SetActiveGroupType(static_cast<::GroupType>(slideCurrentIndex_ % GroupsNumber));
    Engine::Log::Info(fmt::format("{} {} {} {} {} {} {}", position, zone, MemberName(currentMoveDirection),
                                  MemberName(growDirection), slideCurrentIndex_, groupCurrentIndex_,
                                  ToMemberName(activeGroupType_)));
    return slideCurrentIndex_ != 0 && slideCurrentIndex_ != slidesMaxNumber - 1;
}

Engine::Routine VerticalUiSliderSwipeBehaviour::RecalcultateSlidesPosition() {
    for (;;) {
        const Engine::ScrollRect* scroll = scrollRect.get();
        if (scroll != nullptr && scroll->velocity().sqrMagnitude() >= StillSquaredVelocity) {
            const SlideMove direction = scroll->velocity().y > 0.0f ? SlideMove::Down : SlideMove::Up;
            if (CheckIfMovingIsNecessary(direction)) {
                Recycle(direction);
            }
        }
        co_yield Engine::Timing::WaitForOneFrame;
    }
}

void VerticalUiSliderSwipeBehaviour::Recycle(SlideMove direction) {
    const auto found = std::find_if(groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.end(),
                                    [this](const GroupIndexInfo& entry) {
                                        return static_cast<int>(entry.groupType) == groupCurrentIndex_;
                                    });
    const int count = static_cast<int>(groupLogicIndexCollection_.size());
    const auto position = static_cast<int>(found - groupLogicIndexCollection_.begin());
    if (found == groupLogicIndexCollection_.end() || (position > 0 && position < count - 1)) {
        return;
    }
    const float shift = elementHeight_ * static_cast<float>(direction);
    const auto grow = static_cast<int>(growDirection);
    if (position == 0) {
        GroupIndexInfo moved = groupLogicIndexCollection_.back();
        RectTransformExtension::SetLocalY(Panel(moved),
                                          LocalY(Panel(groupLogicIndexCollection_.front())) - shift);
        moved.logicIndex = slideCurrentIndex_ - grow;
        // The last group moves to the front; rotating the three in place allocates nothing.
        std::rotate(groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.end() - 1,
                    groupLogicIndexCollection_.end());
        groupLogicIndexCollection_.front() = moved;
        SetGroupIndexToMove(static_cast<int>(moved.groupType));
        Engine::Log::Info("Group Current index is " + std::to_string(groupCurrentIndex_) +
                          " with order in logic group 0 caused a movement of " +
                          ToMemberName(static_cast<::GroupType>(groupIndexToMove_)) +
                          " in up direction  to move itself following as reference the " +
                          Panel(groupLogicIndexCollection_[1]).gameObject().name());
        return;
    }
    GroupIndexInfo moved = groupLogicIndexCollection_.front();
    RectTransformExtension::SetLocalY(
        Panel(moved), LocalY(Panel(groupLogicIndexCollection_[static_cast<std::size_t>(position)])) - shift);
    std::rotate(groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.begin() + 1,
                groupLogicIndexCollection_.end());
    moved.logicIndex = slideCurrentIndex_ + grow;
    groupLogicIndexCollection_.back() = moved;
    SetGroupIndexToMove(static_cast<int>(moved.groupType));
    Engine::Log::Info(
        "Group Current index is " + std::to_string(groupCurrentIndex_) + " with order in logic group " +
        std::to_string(position) + " caused a movement of " +
        ToMemberName(static_cast<::GroupType>(groupIndexToMove_)) +
        " in down direction  to move itself following as reference the " +
        Panel(groupLogicIndexCollection_[static_cast<std::size_t>(position - 1)]).gameObject().name());
}

void VerticalUiSliderSwipeBehaviour::StartRecalculating() {
    StopRecalculating();
    Engine::Timing::RunCoroutine(RecalcultateSlidesPosition(), Engine::Segment::Update, routineTag_);
}

void VerticalUiSliderSwipeBehaviour::StopRecalculating() {
    Engine::Timing::KillCoroutines(routineTag_);
}
