#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/Rect.hpp"

namespace Engine {

class RectTransform;

// The root of a UI tree, drawn over the 3D scene. Canvases draw in ascending sortOrder (equal orders
// in the order they were enabled), each tree depth first, parents under their children, siblings in
// order; pointer hits take the reverse order, so what is drawn on top is hit first. The root's rect is
// the screen's safe area in canvas units (the whole canvas, 1080 x 1920 or grown to the view shape, with
// fitSafeArea off: a background that runs under the notch). A Canvas below another one is only an element of
// it.
class Canvas : public Component {
public:
    int sortOrder = 0;
    bool fitSafeArea = true;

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
