#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector2.hpp"

namespace Engine {

class RectTransform;

// A scroll view dragged freely: a press on the view (on it or on anything inside it) drags its
// content with the pointer along the allowed axes; on release the content glides on with the
// drag's velocity, slowing by decelerationRate (the share of speed left after one second), and
// it is kept covering the view (clamped, no elastic overshoot). Past dragThreshold units the press
// no longer counts as a click on what it started on. Moves on real time, like every menu.
//
//   velocity      canvas units a second, of the drag or the glide; 0 once still. Settable.
//   position      the content's anchored position.
//
// Ours: the engine's UI has no free scroll view; this is the one the carousels watch.
class ScrollRect : public Component {
public:
    Weak<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    float decelerationRate = 0.135f;
    float dragThreshold = 20.0f;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 value) { velocity_ = value; }
    bool dragging() const { return dragging_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Drag(float delta);
    void Glide(float delta);
    // Moves the content by offset on the allowed axes, then keeps it over the view; answers the
    // part of the move that the clamp took back.
    Vector2 MoveContent(Vector2 offset) const;

    RectTransform* rect_ = nullptr;
    bool dragging_ = false;
    bool passedThreshold_ = false;
    Vector2 lastPointer_;
    Vector2 velocity_;
};

}  // namespace Engine
