#pragma once

#include "engine/core/Vector2.hpp"
#include "engine/ui/Rect.hpp"

namespace Engine {

// How the 1080 x 1920 reference canvas sits in the game's view. The view is the letterboxed 9:16
// viewport (Screen::width x height pixels), so the canvas fills it exactly: one canvas unit is
// width / 1080 pixels across and height / 1920 up. Pointer positions reach the engine in canvas
// units already; the safe area (notches, rounded corners) is reported in view pixels.
class CanvasScaler {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    static Rect ReferenceRect() { return {0.0f, 0.0f, ReferenceWidth, ReferenceHeight}; }
    // Screen::safeArea() in canvas units; the whole reference rect when the view is not known.
    static Rect SafeArea();
    // A point of the view (pixels from its bottom-left) in canvas units, and back.
    static Vector2 ViewToCanvas(Vector2 viewPixel, int viewWidth, int viewHeight);
    static Vector2 CanvasToView(Vector2 canvasPoint, int viewWidth, int viewHeight);
};

}  // namespace Engine
