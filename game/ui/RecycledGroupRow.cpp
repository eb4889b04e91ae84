/*
 * Keeps three reusable panels in step with a longer row of slides. The panel list stays in
 * group-number order, while the entry list is reordered as panels change ends, so an entry finds
 * its panel through groupType and not through its position. A carousel adds the groups, starts at
 * the first slide, places, orders and fills them; after each move it calls AdvanceSlide and then
 * RecycleAroundCentredGroup, which relies on the centred indices being up to date.
 */
#include "game/ui/RecycledGroupRow.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/utils/EnumerableExtension.hpp"
#include "game/utils/RectTransformExtension.hpp"

using VeltranUtils::Enumerable::EnumerableExtension;
using VeltranUtils::RectTransform::RectTransformExtension;

// The number is stored even when no entry matches it; in that case no fill is asked for.
void RecycledGroupRow::SetGroupIndexToMove(int value) {
    groupIndexToMove_ = value;
    const auto found = std::find_if(
        groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.end(),
        [value](const GroupIndexInfo& entry) { return static_cast<int>(entry.groupType) == value; });
    if (found != groupLogicIndexCollection_.end()) {
        UpdateSingleGroupPanel(*found);
    }
}

// The old group's hook runs while activeGroupType_ still names it, the new group's after the
// change. Setting the same group again runs both hooks.
void RecycledGroupRow::SetActiveGroupType(::GroupType value) {
    if (activeGroupType_ != ::GroupType::None) {
        GroupToDeactivate(activeGroupType_);
    }
    activeGroupType_ = value;
    if (value != ::GroupType::None) {
        GroupToActivate(value);
    }
}

void RecycledGroupRow::ClearGroups() {
    groupTransformCollection_.clear();
    groupLogicIndexCollection_.clear();
}

void RecycledGroupRow::AddGroup(Engine::RectTransform& panel, bool made) {
    // The size before the push is the new group's number: the third panel gets 2 as group, slide
    // and name. Rebuilding the row therefore needs ClearGroups first, or the numbers would go on
    // from 3.
    const auto number = static_cast<int>(groupTransformCollection_.size());
    panel.gameObject().SetName("Group " + std::to_string(number));
    groupTransformCollection_.push_back(&panel);
    groupLogicIndexCollection_.push_back({static_cast<::GroupType>(number), number, made ? &panel : nullptr});
}

void RecycledGroupRow::StartAtFirstSlide() {
    groupCurrentIndex_ = 0;
    slideCurrentIndex_ = 0;
    SetActiveGroupType(::GroupType::Group0);
}

void RecycledGroupRow::PlaceGroups(float first, float stride) {
    for (std::size_t number = 0; number < groupTransformCollection_.size(); ++number) {
        PlaceAt(*groupTransformCollection_[number], first + stride * static_cast<float>(number));
    }
}

void RecycledGroupRow::ResetOrder(bool reversed) {
    // A panel keeps its ownTransform wherever the row had moved it.
    Engine::RectTransform* own[GroupsNumber] = {};
    // The entries may be in any rotated order, so the panels are gathered by group number before
    // the loop below overwrites them.
    for (const GroupIndexInfo& entry : groupLogicIndexCollection_) {
        const auto number = static_cast<std::size_t>(entry.groupType);
        if (number < std::size(own)) {
            own[number] = entry.ownTransform;
        }
    }
    for (std::size_t position = 0; position < groupLogicIndexCollection_.size(); ++position) {
        groupLogicIndexCollection_[position] = {static_cast<::GroupType>(position),
                                                static_cast<int>(position),
                                                position < std::size(own) ? own[position] : nullptr};
    }
    if (reversed) {
        // Only the entries change places, giving groups 2, 1, 0; the panels stay listed by number.
        // The fixed positions need all three groups to have been added.
        EnumerableExtension::SwapElement(groupLogicIndexCollection_, 0, 2);
    }
}

void RecycledGroupRow::FillGroups() {
    for (const GroupIndexInfo& entry : groupLogicIndexCollection_) {
        UpdateSingleGroupPanel(entry);
    }
}

void RecycledGroupRow::AdvanceSlide(int step) {
    slideCurrentIndex_ += step;
    const auto count = static_cast<int>(groupLogicIndexCollection_.size());
    groupCurrentIndex_ += step;
    // A step past either end lands on the opposite end however far it went, so this matches the
    // slide's remainder only for steps of one: from slide 2 to 3 the group goes from 2 to 0.
    if (groupCurrentIndex_ < 0) {
        groupCurrentIndex_ = count - 1;
    } else if (groupCurrentIndex_ > count - 1) {
        groupCurrentIndex_ = 0;
    }
    // Slide 4 gives group 1. This relies on the slide index not being negative, since the
    // remainder would be negative too.
    SetActiveGroupType(static_cast<::GroupType>(slideCurrentIndex_ % GroupsNumber));
}

// Example with frontStep -1: groups 0, 1, 2 show slides 0, 1, 2 and slide 2 is centred, at the
// back. Group 0 leaves the front, takes slide 2 + 1 = 3, and the row becomes groups 1, 2, 0 with
// slides 1, 2, 3; the result is 2.
int RecycledGroupRow::RecycleAroundCentredGroup(float shift, int frontStep) {
    const auto found = std::find_if(groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.end(),
                                    [this](const GroupIndexInfo& entry) {
                                        return static_cast<int>(entry.groupType) == groupCurrentIndex_;
                                    });
    const auto count = static_cast<int>(groupLogicIndexCollection_.size());
    const auto position = static_cast<int>(found - groupLogicIndexCollection_.begin());
    // The search result is tested as well because a missing group gives position == count, which
    // the middle test alone would let through.
    if (found == groupLogicIndexCollection_.end() || (position > 0 && position < count - 1)) {
        return -1;
    }
    GroupIndexInfo moved;
    if (position == 0) {
        moved = groupLogicIndexCollection_.back();
        // The centred panel is still at the front here; after the rotation that place belongs to
        // the moved group.
        PlaceAt(Panel(moved), PositionOf(Panel(groupLogicIndexCollection_.front())) - shift);
        moved.logicIndex = slideCurrentIndex_ + frontStep;
        // The last group moves to the front; rotating the three in place allocates nothing.
        std::rotate(groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.end() - 1,
                    groupLogicIndexCollection_.end());
        // The rotation carried the entry with its old slide number, so the updated copy is written
        // over it.
        groupLogicIndexCollection_.front() = moved;
    } else {
        moved = groupLogicIndexCollection_.front();
        PlaceAt(Panel(moved), PositionOf(Panel(groupLogicIndexCollection_.back())) - shift);
        moved.logicIndex = slideCurrentIndex_ - frontStep;
        std::rotate(groupLogicIndexCollection_.begin(), groupLogicIndexCollection_.begin() + 1,
                    groupLogicIndexCollection_.end());
        groupLogicIndexCollection_.back() = moved;
    }
    // Called once the row holds the new entry, because the setter looks the group up there and
    // hands that entry to the fill hook.
    SetGroupIndexToMove(static_cast<int>(moved.groupType));
    return position;
}

Engine::RectTransform& RecycledGroupRow::Panel(const GroupIndexInfo& entry) const {
    // A group number with no panel added throws std::out_of_range.
    return *groupTransformCollection_.at(static_cast<std::size_t>(entry.groupType));
}

float RecycledGroupRow::PositionOf(const Engine::RectTransform& panel) const {
    const Engine::Vector3 at = RectTransformExtension::GetLocalPosition(panel);
    return axis_ == Axis::X ? at.x : at.y;
}

void RecycledGroupRow::PlaceAt(Engine::RectTransform& panel, float position) const {
    if (axis_ == Axis::X) {
        RectTransformExtension::SetLocalX(panel, position);
    } else {
        RectTransformExtension::SetLocalY(panel, position);
    }
}
