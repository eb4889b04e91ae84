#pragma once

#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

namespace VeltranUtils::RectTransform {

// Layout helpers on the UI layer's rect model. Our layout places an element by its anchored
// position; an element's local position here is where its pivot sits relative to its parent's
// pivot (the anchored position plus the point its anchors pick), with the z kept on the Transform,
// so "move the pivot to local y" reads and writes the anchored position the layout uses.
class RectTransformExtension {
public:
    RectTransformExtension() = delete;

    static float GetWidth(const Engine::RectTransform& trans);
    static float GetHeight(const Engine::RectTransform& trans);
    static Engine::Vector2 GetSize(const Engine::RectTransform& self);
    // Resizes about the pivot: the growth is shared between the two sides by the pivot's fractions.
    static void SetSize(Engine::RectTransform& trans, Engine::Vector2 newSize);
    static void SetWidth(Engine::RectTransform& trans, float newSize);
    static void SetHeight(Engine::RectTransform& trans, float newSize);
    // Anchored position, anchors, size delta, local position, scale and rotation, in that order;
    // the destination keeps its pivot.
    static void Copy(Engine::RectTransform& destination, const Engine::RectTransform& source);
    static Engine::RectTransform& SetFullSize(Engine::RectTransform& self);
    // Full size, then a size delta of (rate - 1) parent widths: rate slides side by side.
    static Engine::RectTransform& SetSizeFromLeft(Engine::RectTransform& self, float rate);
    static Engine::RectTransform& SetSizeFromRight(Engine::RectTransform& self, float rate);
    // No reset: a size delta of (rate - 1) own heights, anchors and pivot untouched.
    static Engine::RectTransform& SetSizeFromTop(Engine::RectTransform& self, float rate);
    // Full size, then a size delta of rate parent heights (rate, not rate - 1).
    static Engine::RectTransform& SetSizeFromBottom(Engine::RectTransform& self, float rate);

    static void SetDefaultScale(Engine::RectTransform& trans);
    static void SetPivotAndAnchors(Engine::RectTransform& trans, Engine::Vector2 aVec);
    static void SetAnchors(Engine::RectTransform& trans, Engine::Vector2 aVec);
    static void SetPositionOfPivot(Engine::RectTransform& trans, Engine::Vector2 newPos);
    static void SetLeftBottomPosition(Engine::RectTransform& trans, Engine::Vector2 newPos);
    static void SetLeftTopPosition(Engine::RectTransform& trans, Engine::Vector2 newPos);
    static void SetRightBottomPosition(Engine::RectTransform& trans, Engine::Vector2 newPos);
    static void SetRightTopPosition(Engine::RectTransform& trans, Engine::Vector2 newPos);
    static void SetOffset(Engine::RectTransform& self, float left, float top, float right, float bottom);
    // The canvas on the element or its nearest ancestor; nullptr when the element is on no canvas.
    static Engine::Canvas* GetParentCanvas(const Engine::RectTransform& rectTransform);
    // The anchored position that puts to's pivot where from's pivot lies, by the last layout (for
    // elements on different parents, under any scales: the difference is read in to's parent's units).
    static Engine::Vector2 switchToRectTransform(const Engine::RectTransform& from,
                                                 const Engine::RectTransform& to);
    // Whether the element's rect, where the last layout put it, holds the screen point (view
    // pixels, edges included). On an overlay canvas the point is read as it is; on a
    // ScreenSpaceCamera canvas through the canvas's camera (false when it has none); false on no
    // canvas.
    static bool InScreenRect(const Engine::RectTransform& self, Engine::Vector2 screenPos);
    // The view-pixel rect from the element's lower-left to its upper-right corner as the canvas's
    // camera sees them; the empty rect when the element's canvas has no camera (an overlay).
    static Engine::Rect GetScreenRect(const Engine::RectTransform& self);
    // How many of the element's four world corners the camera shows on the screen (x min <= x <
    // x max, y min <= y < y max of the view); a corner behind the camera is not shown.
    static int CountCornersVisibleFrom(const Engine::RectTransform& rectTransform,
                                       const Engine::Camera& camera);
    static bool IsFullyVisibleFrom(const Engine::RectTransform& rectTransform, const Engine::Camera& camera);
    static bool IsVisibleFrom(const Engine::RectTransform& rectTransform, const Engine::Camera& camera);
    // Whether the two elements' rects, where the last layout put them, overlap; touching edges do
    // not count.
    static bool InScreenRect(const Engine::RectTransform& self, const Engine::RectTransform& rectTransform);

    static Engine::Vector3 GetLocalPosition(const Engine::RectTransform& trans);
    static void SetLocalPosition(Engine::RectTransform& trans, Engine::Vector3 localPosition);
    static void SetLocalY(Engine::RectTransform& trans, float y);
    static void SetLocalX(Engine::RectTransform& trans, float x);
};

}  // namespace VeltranUtils::RectTransform
