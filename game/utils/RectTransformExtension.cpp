/*
 * Sizes, places and tests UI elements through their anchors, offsets and pivot. Resizing shifts
 * the two offsets around the pivot; the corner setters work out where the pivot must go and end in
 * SetLocalPosition, which stores x and y as an anchored position and z in the transform. The
 * screen tests look up the nearest canvas among the element and its ancestors and convert between
 * its plane and pixels. They read worldRect, the result of the last layout, so they do not see a
 * change made since then.
 */
#include "game/utils/RectTransformExtension.hpp"

#include <array>

#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"

namespace VeltranUtils::RectTransform {

namespace {

// The point the anchors pick for the pivot, relative to the parent's pivot.
Engine::Vector2 AnchorReference(const Engine::RectTransform& trans) {
    const Engine::RectTransform* parent = trans.parentRect();
    // Without a parent rect the reference is the origin, and the anchored position is then the
    // local position itself.
    if (parent == nullptr) {
        return {};
    }
    const Engine::Rect area = parent->rect();
    const Engine::Vector2 low = trans.anchorMin();
    const Engine::Vector2 high = trans.anchorMax();
    const Engine::Vector2 pivot = trans.pivot();
    // The pivot picks a point between the two anchors, which is then scaled to the parent's area.
    // With anchors 0 and 1, pivot 0.5 and a parent from -50 to 50, x is -50 + 0.5 * 100 = 0.
    return {area.x + (low.x + (high.x - low.x) * pivot.x) * area.width,
            area.y + (low.y + (high.y - low.y) * pivot.y) * area.height};
}

// Where the last layout put the element's pivot on its canvas.
Engine::Vector2 PivotOnCanvas(const Engine::RectTransform& trans) {
    const Engine::Rect& area = trans.worldRect();
    return {area.x + trans.pivot().x * area.width, area.y + trans.pivot().y * area.height};
}

// A world point seen by a camera, in view pixels; z is the distance in front of the camera.
Engine::Vector3 ToScreen(const Engine::Camera& camera, Engine::Vector3 world) {
    const Engine::Vector3 viewport = camera.WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(Engine::Screen::width()),
            viewport.y * static_cast<float>(Engine::Screen::height()), viewport.z};
}

}  // namespace

float RectTransformExtension::GetWidth(const Engine::RectTransform& trans) {
    return trans.rect().width;
}

float RectTransformExtension::GetHeight(const Engine::RectTransform& trans) {
    return trans.rect().height;
}

Engine::Vector2 RectTransformExtension::GetSize(const Engine::RectTransform& self) {
    return self.rect().size();
}

// Shares the change out between both offsets in the pivot's proportion, so the pivot stays where
// it is, with stretched anchors too. Going from width 100 to 140 with pivot 0.25, the left offset
// moves by -10 and the right one by +30.
void RectTransformExtension::SetSize(Engine::RectTransform& trans, Engine::Vector2 newSize) {
    // Measured before either offset is set, because the first setter already alters the size.
    const Engine::Vector2 change = newSize - GetSize(trans);
    const Engine::Vector2 pivot = trans.pivot();
    trans.SetOffsetMin(trans.offsetMin() - Engine::Vector2{change.x * pivot.x, change.y * pivot.y});
    trans.SetOffsetMax(trans.offsetMax() +
                       Engine::Vector2{change.x * (1.0f - pivot.x), change.y * (1.0f - pivot.y)});
}

// The current height is passed back in, so its change is 0 and the vertical offsets stay.
void RectTransformExtension::SetWidth(Engine::RectTransform& trans, float newSize) {
    SetSize(trans, {newSize, GetHeight(trans)});
}

void RectTransformExtension::SetHeight(Engine::RectTransform& trans, float newSize) {
    SetSize(trans, {GetWidth(trans), newSize});
}

void RectTransformExtension::Copy(Engine::RectTransform& destination, const Engine::RectTransform& source) {
    destination.SetAnchoredPosition(source.anchoredPosition());
    destination.SetAnchorMin(source.anchorMin());
    destination.SetAnchorMax(source.anchorMax());
    destination.SetSizeDelta(source.sizeDelta());
    // Runs after the anchors are copied, because the conversion reads them. It sets the anchored
    // position again, so that the local position matches the source's even under a parent of
    // another size. The destination keeps its own pivot.
    SetLocalPosition(destination, GetLocalPosition(source));
    destination.transform().SetLocalScale(source.transform().localScale());
    destination.transform().SetLocalRotation(source.transform().localRotation());
}

// With the anchors on the parent's corners, a size delta of 0 means exactly the parent's size. The
// anchored position is left as it was. Returns the element for chaining.
Engine::RectTransform& RectTransformExtension::SetFullSize(Engine::RectTransform& self) {
    self.SetSizeDelta({0.0f, 0.0f});
    self.SetAnchorMin({0.0f, 0.0f});
    self.SetAnchorMax({1.0f, 1.0f});
    self.SetPivot({0.5f, 0.5f});
    return self;
}

Engine::RectTransform& RectTransformExtension::SetSizeFromLeft(Engine::RectTransform& self, float rate) {
    SetFullSize(self);
    // SetFullSize has just made the width that of the parent, so the delta is what has to be taken
    // away: a rate of 0.25 under a parent 200 wide gives -150 and leaves 50.
    self.SetSizeDelta({(rate - 1.0f) * GetWidth(self), 0.0f});
    return self;
}

Engine::RectTransform& RectTransformExtension::SetSizeFromRight(Engine::RectTransform& self, float rate) {
    return SetSizeFromLeft(self, rate);
}

Engine::RectTransform& RectTransformExtension::SetSizeFromTop(Engine::RectTransform& self, float rate) {
    self.SetSizeDelta({0.0f, (rate - 1.0f) * GetHeight(self)});
    return self;
}

Engine::RectTransform& RectTransformExtension::SetSizeFromBottom(Engine::RectTransform& self, float rate) {
    SetFullSize(self);
    self.SetSizeDelta({0.0f, rate * GetHeight(self)});
    return self;
}

void RectTransformExtension::SetDefaultScale(Engine::RectTransform& trans) {
    trans.transform().SetLocalScale(Engine::Vector3::one());
}

// With both anchors on one point the element no longer stretches with its parent.
void RectTransformExtension::SetPivotAndAnchors(Engine::RectTransform& trans, Engine::Vector2 aVec) {
    trans.SetPivot(aVec);
    trans.SetAnchorMin(aVec);
    trans.SetAnchorMax(aVec);
}

void RectTransformExtension::SetAnchors(Engine::RectTransform& trans, Engine::Vector2 aVec) {
    trans.SetAnchorMin(aVec);
    trans.SetAnchorMax(aVec);
}

// Takes the pivot's place in the parent's space and passes the current z through, so only x and y
// move.
void RectTransformExtension::SetPositionOfPivot(Engine::RectTransform& trans, Engine::Vector2 newPos) {
    SetLocalPosition(trans, {newPos.x, newPos.y, trans.transform().localPosition().z});
}

// The pivot lies pivot times size away from the lower left corner. For size (100, 40), pivot (0.5,
// 0.5) and a corner at (10, 20) it goes to (60, 40).
void RectTransformExtension::SetLeftBottomPosition(Engine::RectTransform& trans, Engine::Vector2 newPos) {
    const Engine::Vector2 size = GetSize(trans);
    const Engine::Vector2 pivot = trans.pivot();
    SetPositionOfPivot(trans, {newPos.x + pivot.x * size.x, newPos.y + pivot.y * size.y});
}

// y grows upwards, so the pivot lies below the top edge by the rest of the height. With the same
// numbers it goes to (60, 0).
void RectTransformExtension::SetLeftTopPosition(Engine::RectTransform& trans, Engine::Vector2 newPos) {
    const Engine::Vector2 size = GetSize(trans);
    const Engine::Vector2 pivot = trans.pivot();
    SetPositionOfPivot(trans, {newPos.x + pivot.x * size.x, newPos.y - (1.0f - pivot.y) * size.y});
}

// The right edge lies (1 - pivot.x) of the width beyond the pivot, so that part is subtracted: the
// same numbers give (-40, 40).
void RectTransformExtension::SetRightBottomPosition(Engine::RectTransform& trans, Engine::Vector2 newPos) {
    const Engine::Vector2 size = GetSize(trans);
    const Engine::Vector2 pivot = trans.pivot();
    SetPositionOfPivot(trans, {newPos.x - (1.0f - pivot.x) * size.x, newPos.y + pivot.y * size.y});
}

// Both remainders are subtracted here: the same numbers give (-40, 0).
void RectTransformExtension::SetRightTopPosition(Engine::RectTransform& trans, Engine::Vector2 newPos) {
    const Engine::Vector2 size = GetSize(trans);
    const Engine::Vector2 pivot = trans.pivot();
    SetPositionOfPivot(trans, {newPos.x - (1.0f - pivot.x) * size.x, newPos.y - (1.0f - pivot.y) * size.y});
}

void RectTransformExtension::SetOffset(Engine::RectTransform& self, float left, float top, float right,
                                       float bottom) {
    self.SetOffsetMin({left, top});
    self.SetOffsetMax({right, bottom});
}

// The walk starts at the element itself, so a canvas on the same object counts and the nearest one
// wins. Returns null when there is none up to the root.
Engine::Canvas* RectTransformExtension::GetParentCanvas(const Engine::RectTransform& rectTransform) {
    for (Engine::Transform* at = &rectTransform.transform(); at != nullptr; at = at->parent()) {
        if (auto* canvas = at->gameObject().GetComponent<Engine::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

// Returns the anchored position that would put the pivot of to on the pivot of from; neither
// element is moved.
Engine::Vector2 RectTransformExtension::switchToRectTransform(const Engine::RectTransform& from,
                                                              const Engine::RectTransform& to) {
    // The anchored position moves the pivot in the parent's units, which its scales enlarge.
    const Engine::RectTransform* parent = to.parentRect();
    const Engine::Vector2 scale = parent != nullptr ? parent->worldScale() : Engine::Vector2{1.0f, 1.0f};
    const Engine::Vector2 offset = PivotOnCanvas(from) - PivotOnCanvas(to);
    // The offset is in canvas units, so it is divided by the parent's scale: 30 units under a
    // scale of 2 are 15 anchored units. Neither scale may be 0.
    return to.anchoredPosition() + Engine::Vector2{offset.x / scale.x, offset.y / scale.y};
}

// Brings the pixel onto the canvas and tests it against the element's layout rect. Without a
// canvas, or without a camera where one is needed, the answer is false.
bool RectTransformExtension::InScreenRect(const Engine::RectTransform& self, Engine::Vector2 screenPos) {
    const Engine::Canvas* canvas = GetParentCanvas(self);
    if (canvas == nullptr) {
        return false;
    }
    const Engine::Vector3 onCanvasPlane{screenPos.x, screenPos.y, 0.0f};
    switch (canvas->renderMode) {
        case Engine::Canvas::RenderMode::ScreenSpaceOverlay:
            // On an overlay canvas the pixel is itself the point on the canvas plane, so no camera
            // takes part.
            return self.worldRect().Contains(canvas->WorldToCanvasPoint(onCanvasPlane));
        case Engine::Canvas::RenderMode::ScreenSpaceCamera: {
            const Engine::Camera* camera = canvas->camera();
            if (camera == nullptr) {
                return false;
            }
            // The ray through the screen point meets the canvas's plane there.
            const Engine::Vector3 hit = camera->ViewportToWorldPoint(
                {screenPos.x / static_cast<float>(Engine::Screen::width()),
                 screenPos.y / static_cast<float>(Engine::Screen::height()), canvas->planeDistance});
            return self.worldRect().Contains(canvas->WorldToCanvasPoint(hit));
        }
    }
    // Reached for a render mode that has no case above.
    return false;
}

// Projects two opposite corners and returns the box between them in pixels. Without a canvas or a
// camera the result is a default rect.
Engine::Rect RectTransformExtension::GetScreenRect(const Engine::RectTransform& self) {
    const Engine::Canvas* canvas = GetParentCanvas(self);
    const Engine::Camera* camera = canvas != nullptr ? canvas->camera() : nullptr;
    if (camera == nullptr) {
        return {};
    }
    const Engine::Rect& area = self.worldRect();
    const Engine::Vector3 low = ToScreen(*camera, canvas->CanvasToWorldPoint(area.min()));
    const Engine::Vector3 high = ToScreen(*camera, canvas->CanvasToWorldPoint(area.max()));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Counts from 0 to 4, for the two visibility tests below.
int RectTransformExtension::CountCornersVisibleFrom(const Engine::RectTransform& rectTransform,
                                                    const Engine::Camera& camera) {
    const Engine::Canvas* canvas = GetParentCanvas(rectTransform);
    const Engine::Rect& area = rectTransform.worldRect();
    const std::array<Engine::Vector2, 4> corners{
        {area.min(), {area.x, area.y + area.height}, area.max(), {area.x + area.width, area.y}}};
    const auto width = static_cast<float>(Engine::Screen::width());
    const auto height = static_cast<float>(Engine::Screen::height());
    int visible = 0;
    for (const Engine::Vector2 corner : corners) {
        // Without a canvas the corner's coordinates are taken as world coordinates.
        const Engine::Vector3 world =
            canvas != nullptr ? canvas->CanvasToWorldPoint(corner) : Engine::Vector3(corner);
        const Engine::Vector3 screen = ToScreen(camera, world);
        // Behind the camera a projection comes out mirrored, not on the screen.
        if (screen.z > 0.0f && screen.x >= 0.0f && screen.x < width && screen.y >= 0.0f &&
            screen.y < height) {
            ++visible;
        }
    }
    return visible;
}

bool RectTransformExtension::IsFullyVisibleFrom(const Engine::RectTransform& rectTransform,
                                                const Engine::Camera& camera) {
    return CountCornersVisibleFrom(rectTransform, camera) == 4;
}

// Goes by the corners alone, so an element that spans the screen with all four corners outside it
// counts as not visible.
bool RectTransformExtension::IsVisibleFrom(const Engine::RectTransform& rectTransform,
                                           const Engine::Camera& camera) {
    return CountCornersVisibleFrom(rectTransform, camera) > 0;
}

// Compares the two layout rects directly, with no camera or screen size, so both must be in the
// coordinates of the same canvas. Rects that only share an edge do not meet: from 0 to 10 and from
// 10 to 20 gives false.
bool RectTransformExtension::InScreenRect(const Engine::RectTransform& self,
                                          const Engine::RectTransform& rectTransform) {
    const Engine::Rect& a = self.worldRect();
    const Engine::Rect& b = rectTransform.worldRect();
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// x and y are worked out from the anchors and not read from the transform; z exists only there.
Engine::Vector3 RectTransformExtension::GetLocalPosition(const Engine::RectTransform& trans) {
    const Engine::Vector2 at = AnchorReference(trans) + trans.anchoredPosition();
    return {at.x, at.y, trans.transform().localPosition().z};
}

// The inverse of GetLocalPosition: the anchor reference is subtracted, so what is set here is what
// that method reads back.
void RectTransformExtension::SetLocalPosition(Engine::RectTransform& trans, Engine::Vector3 localPosition) {
    trans.SetAnchoredPosition(Engine::Vector2{localPosition.x, localPosition.y} - AnchorReference(trans));
    // Read after the anchored position is set, so the x and y the transform holds by then are
    // written back and only z changes.
    const Engine::Vector3 kept = trans.transform().localPosition();
    trans.transform().SetLocalPosition({kept.x, kept.y, localPosition.z});
}

// Goes through the anchor-based getter and setter, so x and z come back as they were.
void RectTransformExtension::SetLocalY(Engine::RectTransform& trans, float y) {
    Engine::Vector3 at = GetLocalPosition(trans);
    at.y = y;
    SetLocalPosition(trans, at);
}

void RectTransformExtension::SetLocalX(Engine::RectTransform& trans, float x) {
    Engine::Vector3 at = GetLocalPosition(trans);
    at.x = x;
    SetLocalPosition(trans, at);
}

}  // namespace VeltranUtils::RectTransform
