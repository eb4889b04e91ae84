#pragma once

#include "engine/core/Vector2.hpp"
#include "engine/ui/Rect.hpp"

namespace Engine {

// How the canvases sit in the game's view. The view is the letterboxed viewport (Screen::width x
// height pixels) of the view shape the game asked for (9:16 until it asks); the canvas is the
// 1080 x 1920 reference grown to that shape, never shrunk: a taller shape adds height, a wider one
// width, so whatever is laid out inside the reference stays on screen and keeps its proportions.
// The canvas fills the view exactly. Pointer positions reach the engine in canvas units already;
// the safe area (notches, rounded corners) is reported in view pixels. The shape belongs to the
// current Runtime.
class CanvasScaler {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    static Rect ReferenceRect() { return {0.0f, 0.0f, ReferenceWidth, ReferenceHeight}; }
    // The canvas of the current view shape, in canvas units from its bottom-left.
    static Rect CanvasRect();
    static Vector2 canvasSize();
    // The reference grown to a width : height shape (both positive, else the reference).
    static Vector2 CanvasSizeFor(float shapeWidth, float shapeHeight);
    // The shape the game's view takes from now on, as width and height of any size of it.
    static void SetViewShape(float shapeWidth, float shapeHeight);
    // Screen::safeArea() in canvas units; the whole reference rect when the view is not known.
    static Rect SafeArea();
    // A point of the view (pixels from its bottom-left) in canvas units, and back.
    static Vector2 ViewToCanvas(Vector2 viewPixel, int viewWidth, int viewHeight);
    static Vector2 CanvasToView(Vector2 canvasPoint, int viewWidth, int viewHeight);
};

}  // namespace Engine
