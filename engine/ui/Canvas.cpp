/*
 * Ties a canvas to its RectTransform from Awake and to the UiSystem while enabled, and maps points
 * between canvas units and the world. Both mappings branch on camera(): with one they go through
 * its viewport, without one they scale to view pixels.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Engine {

Rect Canvas::RootRect() const {
    return fitSafeArea ? CanvasScaler::SafeArea() : CanvasScaler::CanvasRect();
}

Camera* Canvas::camera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
}

Vector3 Canvas::CanvasToWorldPoint(Vector2 canvasPoint) const {
    if (const Camera* placing = camera()) {
        const Vector2 canvas = CanvasScaler::canvasSize();
        // Dividing by the canvas size gives viewport fractions: x = 540 on a 1080 wide canvas
        // becomes 0.5.
        return placing->ViewportToWorldPoint(
            {canvasPoint.x / canvas.x, canvasPoint.y / canvas.y, planeDistance});
    }
    return Vector3(CanvasScaler::CanvasToView(canvasPoint, Screen::width(), Screen::height()));
}

Vector2 Canvas::WorldToCanvasPoint(Vector3 worldPoint) const {
    if (const Camera* placing = camera()) {
        const Vector3 viewport = placing->WorldToViewportPoint(worldPoint);
        const Vector2 canvas = CanvasScaler::canvasSize();
        return {viewport.x * canvas.x, viewport.y * canvas.y};
    }
    return CanvasScaler::ViewToCanvas({worldPoint.x, worldPoint.y}, Screen::width(), Screen::height());
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Canvas::Awake() {
    rect_ = &RectTransform::Of(gameObject());
    rect_->canvas_ = this;
}

void Canvas::OnEnable() {
    UiSystem::Current().AddCanvas(*this);
}

void Canvas::OnDisable() {
    UiSystem::Current().RemoveCanvas(*this);
}

void Canvas::OnDestroy() {
    // Cleared only while it still points here, so a canvas registered later on the same element
    // keeps its link.
    if (rect_ != nullptr && rect_->canvas_ == this) {
        rect_->canvas_ = nullptr;
    }
}

}  // namespace Engine
