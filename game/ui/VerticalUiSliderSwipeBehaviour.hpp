#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/routines/Routine.hpp"
#include "game/framework/EnhancedBehaviour.hpp"
#include "game/ui/GroupType.hpp"
#include "game/ui/RecycledGroupRow.hpp"
#include "game/ui/SafeZoneData.hpp"
#include "game/ui/SlideBands.hpp"

namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace Engine

// The arrow carousel's sibling on a scroll view the player drags freely: the content is made
// slidesMaxNumber slides high, three group panels sit on it, and a routine watches the scroll
// velocity and the content's place; as the content passes from one slide's band to the next the
// centred slide moves one slide a frame in the drag's direction, and at the first or last group of
// the row the far panel is moved to the other end (not at the first or last slide). Its user calls
// Initialization() once the scroll view is laid out, then StartRecalculating() while it is shown.
class VerticalUiSliderSwipeBehaviour : public EnhancedBehaviour, public RecycledGroupRow {
public:
    enum class SlideMove : int { Down = 1, Up = -1 };

    VerticalUiSliderSwipeBehaviour() : RecycledGroupRow(Axis::Y) {}

    // Below this squared speed (canvas units a second) the content counts as still.
    static constexpr float StillSquaredVelocity = 0.1f;

    // Authored.
    Engine::Weak<Engine::CanvasGroup> canvasGroup;
    SlideMove growDirection = SlideMove::Down;
    int perGroupQuantity = 0;
    std::function<Engine::GameObject&(Engine::Transform& parent)> groupPrefab;
    int slidesMaxNumber = 1;
    Engine::Weak<Engine::ScrollRect> scrollRect;
    // The slot of one slide (a full-size child of the scroll view): its size is the slide size.
    Engine::Weak<Engine::RectTransform> centeredPosition;
    // The scroll view's content, parent of the groups.
    Engine::Weak<Engine::RectTransform> contentTransform;

    float elementHeight() const { return elementHeight_; }
    const std::vector<SafeZoneData>& safeZoneDataCollection() const { return bands_.zones(); }

    void Initialization();
    // Never ends by itself; StartRecalculating runs it, StopRecalculating (or destruction) ends it.
    Engine::Routine RecalcultateSlidesPosition();
    void StartRecalculating();
    void StopRecalculating();
    bool CheckIfMovingIsNecessary(SlideMove currentMoveDirection);
    // The first band holding the position strictly inside it, or -1.
    int CheckSlideVisible(float currentContentPosition) const;

protected:
    void AwakeRunMode() override;
    void OnDestroy() override;

private:
    // One step of the routine: recycles a panel when the centred slide reached an end group.
    void Recycle(SlideMove direction);

    SlideBands bands_;
    float elementHeight_ = 0.0f;
    std::string routineTag_;
};
