#pragma once

#include <functional>

#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "engine/tween/Tweener.hpp"
#include "game/framework/EnhancedBehaviour.hpp"
#include "game/ui/GroupType.hpp"
#include "game/ui/RecycledGroupRow.hpp"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
class UiImage;
}  // namespace Engine

// A vertical row of slidesMaxNumber slides shown with three group panels, one slide a press of
// an arrow. Slide k is always shown by group k mod 3: when the centred slide reaches the first or
// last group of the row (and is not the first or last slide), the panel at the far end moves to
// the other end and is told to show the next slide that way (UpdateSingleGroupPanel). A derived
// component fills the panels and answers the centred group changing; this one moves panels and
// keeps the indices (the row's bookkeeping is RecycledGroupRow's). Both arrows are locked from a press until
// the move has finished; then the arrows that lead to a slide are unlocked and shown, the others hidden.
class VerticalUiSliderBehaviour : public EnhancedBehaviour, public RecycledGroupRow {
public:
    // Down: slide 0 at the top, later slides below. Up: later slides above.
    enum class SlideMove : int { Down = 1, Up = -1 };

    VerticalUiSliderBehaviour() : RecycledGroupRow(Axis::Y) {}

    // Authored.
    Engine::Weak<Engine::CanvasGroup> canvasGroup;
    SlideMove growDirection = SlideMove::Down;
    int perGroupQuantity = 0;
    Engine::Weak<Engine::Button> downHitbox;
    Engine::Weak<Engine::Button> upHitbox;
    Engine::Weak<Engine::UiImage> downButtonImage;
    Engine::Weak<Engine::UiImage> upButtonImage;
    // The moving container of the groups.
    Engine::Weak<Engine::RectTransform> anchorToMove;
    // The first group panel; its height is the slide height.
    Engine::Weak<Engine::RectTransform> slideDimensionReferenceObject;
    // Its local y is where the centred slide sits.
    Engine::Weak<Engine::RectTransform> centeredPosition;
    // Makes the second and third group panels under the given parent.
    std::function<Engine::GameObject&(Engine::Transform& parent)> groupPrefab;
    int slidesMaxNumber = 1;
    // Seconds of one move.
    float slideSpeed = 0.3f;

    float elementHeight() const { return elementHeight_; }

    void PreInitialization();
    void Initialization();
    void RecalculateArrowInteraction();
    void ChangeSlide(SlideMove move);
    void RecalcultateSlidesPosition(SlideMove move);

protected:
    void AwakeRunMode() override;
    void StartRunMode() override;
    void OnDestroy() override;

private:
    void ConnectArrows();
    void LockArrows();

    float elementHeight_ = 0.0f;
    Engine::Tweener<float> moveTween_;
    bool arrowsConnected_ = false;
    Engine::Signal<>::Id upConnection_{};
    Engine::Signal<>::Id downConnection_{};
};
