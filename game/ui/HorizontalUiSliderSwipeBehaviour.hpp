#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/tween/Tweener.hpp"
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

// The swipe carousel laid sideways: a content slidesMaxNumber slides wide on a scroll view, three
// group panels recycled from one end of the row to the other as the player drags through the
// slides. Reaching the first or last slide logs "Virtual Limit Reached" and recycles nothing. Its
// user calls Initialization() once the scroll view is laid out, then StartRecalculating() while it
// is shown; Snap() glides the content to the centred slide (at the end of a drag, say).
class HorizontalUiSliderSwipeBehaviour : public Engine::Component, public RecycledGroupRow {
public:
    // Right: slide 0 at the left end, later slides to its right. Left: later slides leftwards.
    enum class SlideMove : int { Left = 1, Right = -1 };

    HorizontalUiSliderSwipeBehaviour() : RecycledGroupRow(Axis::X) {}

    static constexpr float StillSquaredVelocity = 0.1f;
    // Seconds of the glide to the centred slide.
    static constexpr float SnapSeconds = 1.0f;

    // Authored.
    Engine::Weak<Engine::CanvasGroup> canvasGroup;
    Engine::Weak<Engine::ScrollRect> scrollRect;
    SlideMove growDirection = SlideMove::Left;
    int perGroupQuantity = 0;
    Engine::Weak<Engine::RectTransform> centeredPosition;
    Engine::Weak<Engine::RectTransform> contentTransform;
    std::function<Engine::GameObject&(Engine::Transform& parent)> groupPrefab;
    int slidesMaxNumber = 1;

    float elementWidth() const { return elementWidth_; }
    const std::vector<SafeZoneData>& safeZoneDataCollection() const { return bands_.zones(); }

    void Initialization();
    Engine::Routine RecalcultateSlidesPosition();
    void StartRecalculating();
    void StopRecalculating();
    bool CheckIfMovingIsNecessary(SlideMove currentMoveDirection);
    int CheckSlideVisible(float currentContentPosition) const;
    // The content's x that centres the current slide (the middle of its band), and a glide there.
    float CentredPosition() const;
    void Snap();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Recycle(SlideMove direction);

    SlideBands bands_;
    float elementWidth_ = 0.0f;
    Engine::Tweener<float> snapTween_;
    std::string routineTag_;
};
