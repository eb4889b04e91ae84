#pragma once

#include <vector>

#include "game/ui/GroupType.hpp"

namespace Engine {
class RectTransform;
}

// The bookkeeping shared by the carousels that show a long row of slides with three group panels:
// the panels (by group number) and their order along the row (which slide each shows), the
// centred slide and its group, and the recycling that moves the panel at one end of the row to
// the other end once the centred slide reaches an end group. Slide k is always shown by group
// k mod 3. A carousel says how its row runs (the axis, the sign of its steps) and when to move; a
// screen derived from it fills the panels and answers the centred group changing through the
// hooks. Nothing here allocates once the three groups are added: recycling rotates the row in place.
class RecycledGroupRow {
public:
    struct GroupIndexInfo {
        ::GroupType groupType = ::GroupType::None;
        // The slide the panel shows.
        int logicIndex = 0;
        // The panel, when the carousel made it itself; nullptr for an authored one.
        Engine::RectTransform* ownTransform = nullptr;
    };

    // The local axis the row runs along.
    enum class Axis { X, Y };

    static constexpr int GroupsNumber = 3;

    RecycledGroupRow(const RecycledGroupRow&) = delete;
    RecycledGroupRow& operator=(const RecycledGroupRow&) = delete;
    virtual ~RecycledGroupRow() = default;

    // Writing stores the group last moved and asks for its panel to be filled.
    int GroupIndexToMove() const { return groupIndexToMove_; }
    void SetGroupIndexToMove(int value);
    // Writing tells the old group it is no longer centred and the new one that it is (None is told
    // nothing).
    ::GroupType ActiveGroupType() const { return activeGroupType_; }
    void SetActiveGroupType(::GroupType value);

    int slideCurrentIndex() const { return slideCurrentIndex_; }
    int groupCurrentIndex() const { return groupCurrentIndex_; }
    // In the order along the row (the first is the top or the left for the usual growth).
    const std::vector<GroupIndexInfo>& groupLogicIndexCollection() const {
        return groupLogicIndexCollection_;
    }
    // By group number.
    const std::vector<Engine::RectTransform*>& groupTransformCollection() const {
        return groupTransformCollection_;
    }

protected:
    explicit RecycledGroupRow(Axis axis) : axis_(axis) {}

    virtual void UpdateSingleGroupPanel(const GroupIndexInfo& /*groupToUpdate*/) {}
    virtual void GroupToActivate(::GroupType /*groupType*/) {}
    virtual void GroupToDeactivate(::GroupType /*groupType*/) {}

    bool HasGroups() const { return !groupTransformCollection_.empty(); }
    void ClearGroups();
    // Adds the next group: the panel is named "Group " and its number and shows the slide of that
    // number; made says the carousel made the panel (it becomes the entry's ownTransform).
    void AddGroup(Engine::RectTransform& panel, bool made);
    // Slide 0 centred, in group 0 (the hooks hear of it).
    void StartAtFirstSlide();
    // Group i (by number) at first + stride * i along the axis.
    void PlaceGroups(float first, float stride);
    // Group i in row position i showing slide i; reversed exchanges the two ends, for a row that
    // grows the other way along the axis.
    void ResetOrder(bool reversed);
    // Asks for every panel to be filled, in row order.
    void FillGroups();
    // The centred slide moves by step; its group follows, wrapping round the three, and becomes
    // the active one.
    void AdvanceSlide(int step);
    // When the centred group sits at an end of the row, the panel at the far end moves past it:
    // placed at the centred panel's position - shift and moved in the row beside it, to show the
    // slide after the centred one that way (frontStep from the centred slide at the front, the
    // opposite step at the back), and it becomes GroupIndexToMove. Returns the row position the
    // centred group had (0 or the last), or -1 when it was in the middle and nothing moved.
    int RecycleAroundCentredGroup(float shift, int frontStep);

    Engine::RectTransform& Panel(const GroupIndexInfo& entry) const;
    // A panel's local position along the axis, and moving it there.
    float PositionOf(const Engine::RectTransform& panel) const;
    void PlaceAt(Engine::RectTransform& panel, float position) const;

private:
    Axis axis_;
    int groupCurrentIndex_ = 0;
    int groupIndexToMove_ = 0;
    ::GroupType activeGroupType_ = ::GroupType::None;
    std::vector<Engine::RectTransform*> groupTransformCollection_;
    std::vector<GroupIndexInfo> groupLogicIndexCollection_;
    int slideCurrentIndex_ = 0;
};
