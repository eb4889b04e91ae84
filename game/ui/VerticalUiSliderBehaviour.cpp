#include "game/ui/VerticalUiSliderBehaviour.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/utils/EnumerableExtension.hpp"
#include "game/utils/RectTransformExtension.hpp"

using VeltranUtils::Enumerable::EnumerableExtension;
using VeltranUtils::RectTransform::RectTransformExtension;

namespace {

float LocalY(const Engine::RectTransform& rect) {
    return RectTransformExtension::GetLocalPosition(rect).y;
}

void SetAlpha(Engine::UiImage* image, float alpha) {
    if (image != nullptr) {
        image->color.a = alpha;
    }
}

void SetInteractable(Engine::Button* button, bool interactable) {
    if (button != nullptr) {
        button->SetInteractable(interactable);
    }
}

}  // namespace

void VerticalUiSliderBehaviour::SetGroupIndexToMove(int value) {
    groupIndexToMove_ = value;
    const auto found = std::find_if(
        groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.end(),
        [value](const GroupIndexInfo& entry) { return static_cast<int>(entry.groupType) == value; });
    if (found != groupLogicIndexCollection_.end()) {
        UpdateSingleGroupPanel(*found);
    }
}

void VerticalUiSliderBehaviour::SetActiveGroupType(::GroupType value) {
    if (activeGroupType_ != ::GroupType::None) {
        GroupToDeactivate(activeGroupType_);
    }
    activeGroupType_ = value;
    if (value != ::GroupType::None) {
        GroupToActivate(value);
    }
}

void VerticalUiSliderBehaviour::AwakeRunMode() {
    EnhancedBehaviour::AwakeRunMode();
    ConnectArrows();
}

void VerticalUiSliderBehaviour::StartRunMode() {
    EnhancedBehaviour::StartRunMode();
    // A builder may give the arrows after adding the component.
    ConnectArrows();
    PreInitialization();
    Initialization();
    RecalculateArrowInteraction();
}

void VerticalUiSliderBehaviour::ConnectArrows() {
    Engine::Button* up = upHitbox.get();
    Engine::Button* down = downHitbox.get();
    if (arrowsConnected_ || up == nullptr || down == nullptr) {
        return;
    }
    upConnection_ = up->onClick.Connect([this] {
        LockArrows();
        ChangeSlide(SlideMove::Up);
    });
    downConnection_ = down->onClick.Connect([this] {
        LockArrows();
        ChangeSlide(SlideMove::Down);
    });
    arrowsConnected_ = true;
}

void VerticalUiSliderBehaviour::LockArrows() {
    SetInteractable(upHitbox.get(), false);
    SetInteractable(downHitbox.get(), false);
}

void VerticalUiSliderBehaviour::OnDestroy() {
    moveTween_.Kill();
    // The arrows may outlive the carousel: their clicks must not reach it any more.
    if (arrowsConnected_) {
        if (Engine::Button* up = upHitbox.get()) {
            up->onClick.Disconnect(upConnection_);
        }
        if (Engine::Button* down = downHitbox.get()) {
            down->onClick.Disconnect(downConnection_);
        }
        arrowsConnected_ = false;
    }
    EnhancedBehaviour::OnDestroy();
}

Engine::RectTransform& VerticalUiSliderBehaviour::Panel(const GroupIndexInfo& entry) const {
    return *groupTransformCollection_.at(static_cast<std::size_t>(entry.groupType));
}

void VerticalUiSliderBehaviour::PreInitialization() {
    Engine::RectTransform& reference = *slideDimensionReferenceObject.get();
    Engine::RectTransform& container = *anchorToMove.get();
    elementHeight_ = RectTransformExtension::GetHeight(reference);
    groupTransformCollection_.clear();
    groupLogicIndexCollection_.clear();
    groupTransformCollection_.push_back(&reference);
    reference.gameObject().SetName("Group 0");
    groupLogicIndexCollection_.push_back({::GroupType::Group0, 0});
    for (int index = 1; index < GroupsNumber; ++index) {
        Engine::GameObject& made = groupPrefab(container.transform());
        Engine::RectTransform& panel = Engine::RectTransform::Of(made);
        RectTransformExtension::Copy(panel, reference);
        RectTransformExtension::SetLocalY(panel,
                                          LocalY(reference) - elementHeight_ * static_cast<float>(index));
        made.SetName("Group " + std::to_string(index));
        groupTransformCollection_.push_back(&panel);
        groupLogicIndexCollection_.push_back({static_cast<::GroupType>(index), index});
    }
}

void VerticalUiSliderBehaviour::Initialization() {
    groupCurrentIndex_ = 0;
    slideCurrentIndex_ = 0;
    SetActiveGroupType(::GroupType::Group0);
    LockArrows();
    RectTransformExtension::SetLocalPosition(*anchorToMove.get(), Engine::Vector3::zero());
    const float centre = LocalY(*centeredPosition.get());
    const auto direction = static_cast<float>(growDirection);
    for (std::size_t index = 0; index < groupTransformCollection_.size(); ++index) {
        RectTransformExtension::SetLocalY(*groupTransformCollection_[index],
                                          (centre - elementHeight_ * static_cast<float>(index)) * direction);
    }
    for (GroupIndexInfo& entry : groupLogicIndexCollection_) {
        entry.logicIndex = static_cast<int>(entry.groupType);
    }
    if (growDirection == SlideMove::Up) {
        EnumerableExtension::SwapElement(groupLogicIndexCollection_, 0, 2);
    }
    // Every panel shows its first slide before the first move.
    for (const GroupIndexInfo& entry : groupLogicIndexCollection_) {
        UpdateSingleGroupPanel(entry);
    }
}

void VerticalUiSliderBehaviour::RecalculateArrowInteraction() {
    const bool downIsForward = growDirection == SlideMove::Down;
    Engine::Button* forward = downIsForward ? downHitbox.get() : upHitbox.get();
    Engine::Button* back = downIsForward ? upHitbox.get() : downHitbox.get();
    Engine::UiImage* forwardImage = downIsForward ? downButtonImage.get() : upButtonImage.get();
    Engine::UiImage* backImage = downIsForward ? upButtonImage.get() : downButtonImage.get();
    if (slideCurrentIndex_ < slidesMaxNumber - 1) {
        SetInteractable(forward, true);
        SetAlpha(forwardImage, 1.0f);
    } else {
        SetAlpha(forwardImage, 0.0f);
    }
    if (slideCurrentIndex_ <= 0) {
        SetAlpha(backImage, 0.0f);
        return;
    }
    SetInteractable(back, true);
    SetAlpha(backImage, 1.0f);
}

void VerticalUiSliderBehaviour::ChangeSlide(SlideMove move) {
    Engine::RectTransform* container = anchorToMove.get();
    const float end = LocalY(*container) + elementHeight_ * static_cast<float>(move);
    moveTween_ =
        Engine::TweenManager::Instance()
            .To([container] { return LocalY(*container); },
                [container](float y) { RectTransformExtension::SetLocalY(*container, y); }, end, slideSpeed)
            .SetEase(Engine::Ease::InOutQuad)
            // Menus move on real time: a paused match still pages its views.
            .SetUpdate(true)
            .SetTarget(container->gameObject())
            .OnComplete([this, move] { RecalcultateSlidesPosition(move); });
    moveTween_.Play();
}

void VerticalUiSliderBehaviour::RecalcultateSlidesPosition(SlideMove move) {
    const int step = static_cast<int>(move) * static_cast<int>(growDirection);
    slideCurrentIndex_ += step;
    RecalculateArrowInteraction();
    const int count = static_cast<int>(groupLogicIndexCollection_.size());
    groupCurrentIndex_ += step;
    if (groupCurrentIndex_ < 0) {
        groupCurrentIndex_ = count - 1;
    } else if (groupCurrentIndex_ > count - 1) {
        groupCurrentIndex_ = 0;
    }
    SetActiveGroupType(static_cast<::GroupType>(slideCurrentIndex_ % GroupsNumber));
    if (slideCurrentIndex_ == 0 || slideCurrentIndex_ == slidesMaxNumber - 1) {
        return;
    }
    const auto found = std::find_if(groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.end(),
                                    [this](const GroupIndexInfo& entry) {
                                        return static_cast<int>(entry.groupType) == groupCurrentIndex_;
                                    });
    const auto position = static_cast<int>(found - groupLogicIndexCollection_.begin());
    if (found == groupLogicIndexCollection_.end() || (position > 0 && position < count - 1)) {
        return;
    }
    const float shift = elementHeight_ * static_cast<float>(move);
    const auto direction = static_cast<int>(growDirection);
    GroupIndexInfo moved;
    if (position == 0) {
        moved = groupLogicIndexCollection_.back();
        RectTransformExtension::SetLocalY(Panel(moved),
                                          LocalY(Panel(groupLogicIndexCollection_.front())) - shift);
        moved.logicIndex = slideCurrentIndex_ - direction;
        // The last group moves to the front; rotating the three in place allocates nothing.
        std::rotate(groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.end() - 1,
                    groupLogicIndexCollection_.end());
        groupLogicIndexCollection_.front() = moved;
    } else {
        moved = groupLogicIndexCollection_.front();
        RectTransformExtension::SetLocalY(
            Panel(moved),
            LocalY(Panel(groupLogicIndexCollection_[static_cast<std::size_t>(position)])) - shift);
        std::rotate(groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.begin() + 1,
                    groupLogicIndexCollection_.end());
        moved.logicIndex = slideCurrentIndex_ + direction;
        groupLogicIndexCollection_.back() = moved;
    }
    SetGroupIndexToMove(static_cast<int>(moved.groupType));
}
