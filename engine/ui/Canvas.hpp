#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/ui/Rect.hpp"

namespace Engine {

class Camera;
class RectTransform;

// The root of a UI tree, drawn over the 3D scene. Canvases draw in ascending sortOrder (equal orders
// in the order they were enabled), each tree depth first, parents under their children, siblings in
// order; pointer hits take the reverse order, so what is drawn on top is hit first. The root's rect is
// the screen's safe area in canvas units (the whole canvas, 1080 x 1920 or grown to the view shape,
// with fitSafeArea off: a background that runs under the notch). A Canvas below another one is only
// an element of it.
//
// Where the canvas lies: an overlay is the view itself, a canvas point at its view pixel, z = 0. A
// ScreenSpaceCamera canvas is a plane planeDistance world units in front of its worldCamera,
// filling that camera's view; the view is the same picture, so it is laid out and drawn exactly as
// an overlay, and only the helpers that map its points through the camera tell the two apart.
// Without a camera it is an overlay.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    int sortOrder = 0;
    bool fitSafeArea = true;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Weak<Camera> worldCamera;
    float planeDistance = 100.0f;

    // The camera that places the canvas: worldCamera in ScreenSpaceCamera mode, else nullptr.
    Camera* camera() const;
    // A canvas point (canvas units) in the world, and a world point on the canvas's plane back in
    // canvas units (for an overlay its x and y pixels; z is dropped).
    Vector3 CanvasToWorldPoint(Vector2 canvasPoint) const;
    Vector2 WorldToCanvasPoint(Vector3 worldPoint) const;

    // The rect its tree is laid out in.
    Rect RootRect() const;
    RectTransform& rectTransform() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace Engine
