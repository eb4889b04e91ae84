#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/ui/Rect.hpp"

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;
class Selectable;

// The layout of one UI element, in the units of its canvas (1080 x 1920 reference units, grown to the view
// shape; y up):
//   anchorMin / anchorMax  the lower-left and upper-right anchor points, fractions of the parent's rect;
//   pivot                  a point of the element's own rect, fractions of its size;
//   anchoredPosition       the pivot's offset from the point the pivot picks between the anchors;
//   sizeDelta              the element's size minus the span between its anchors.
// So with equal anchors the element has the size sizeDelta, and with anchors (0,0)-(1,1) and a zero
// size delta it fills its parent. The Transform's local scale scales the element (and its children)
// about its pivot; its local position and rotation are not used by UI layout.
//
// The UI pass lays elements out top-down each frame (UiSystem::Refresh) and keeps the result here
// (worldRect); rect() and the offsets are computed from the parent at the time they are asked for.
// The element's other UI parts (graphic, button or toggle, canvas group, canvas) find it when they
// wake and register here, so layout and hit testing never search components.
//
// Ours: the game's screens and layout helpers are written against exactly this model; no packaged
// layout library has it.
class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value) { anchorMin_ = value; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value) { anchorMax_ = value; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value) { pivot_ = value; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 value) { anchoredPosition_ = value; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value) { sizeDelta_ = value; }

    // The lower-left and upper-right corners relative to their anchors. Setting one keeps the other
    // corner where it is (the size delta and anchored position change together).
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The element's own rect about its pivot: x min = -pivot.x * width, y min = -pivot.y * height.
    // Reads the parent's size now (the canvas' safe area at the root).
    Rect rect() const;
    // Where the last layout put the element on its canvas, scales applied (canvas units).
    const Rect& worldRect() const { return worldRect_; }
    // The product of the local scales from the canvas down to this element, at the last layout.
    Vector2 worldScale() const { return worldScale_; }

    // The RectTransform of the parent object; nullptr at the top of a UI tree.
    RectTransform* parentRect() const;

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Graphic* graphic() const { return graphic_; }
    Selectable* selectable() const { return selectable_; }
    CanvasGroup* group() const { return group_; }
    Canvas* canvas() const { return canvas_; }
    RectMask* mask() const { return mask_; }

protected:
    void Awake() override;

private:
    friend class Graphic;
    friend class Selectable;
    friend class CanvasGroup;
    friend class Canvas;
    friend class RectMask;
    friend class UiSystem;

    // The element's layout rect inside a parent rect given in the same space.
    Rect LayOutIn(const Rect& parent) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};

    // Layout results, in canvas units.
    Vector2 worldScale_{1.0f, 1.0f};
    Rect worldRect_;

    Graphic* graphic_ = nullptr;
    Selectable* selectable_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Canvas* canvas_ = nullptr;
    RectMask* mask_ = nullptr;
};

}  // namespace Engine
