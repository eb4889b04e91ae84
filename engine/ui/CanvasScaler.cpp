/*
 * Derives the canvas size from the view shape and converts points between view pixels and canvas
 * units. SetViewShape stores the size in the current Runtime's CanvasShape, and the conversions
 * read it back through canvasSize, so a new shape counts from the next call.
 */
#include "engine/ui/CanvasScaler.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/platform/Screen.hpp"

namespace Engine {

namespace {

// The canvas of one Runtime's view shape.
struct CanvasShape : Subsystem {
    explicit CanvasShape(Runtime& /*runtime*/) {}
    Vector2 size{CanvasScaler::ReferenceWidth, CanvasScaler::ReferenceHeight};
};

}  // namespace

Vector2 CanvasScaler::CanvasSizeFor(float shapeWidth, float shapeHeight) {
    // Written as negated comparisons so that NaN, which fails every > test, also gets the
    // reference.
    if (!(shapeWidth > 0.0f) || !(shapeHeight > 0.0f)) {
        return {ReferenceWidth, ReferenceHeight};
    }
    // Compared as products, so the reference's own shape gives the reference exactly.
    if (shapeWidth * ReferenceHeight <= shapeHeight * ReferenceWidth) {
        // Width stays and height grows: a 1:2 shape gives 1080 x 2160.
        return {ReferenceWidth, ReferenceWidth * shapeHeight / shapeWidth};
    }
    // Height stays and width grows: a 3:4 shape gives 1440 x 1920.
    return {ReferenceHeight * shapeWidth / shapeHeight, ReferenceHeight};
}

Vector2 CanvasScaler::canvasSize() {
    return Runtime::Current().GetSubsystem<CanvasShape>().size;
}

Rect CanvasScaler::CanvasRect() {
    const Vector2 size = canvasSize();
    return {0.0f, 0.0f, size.x, size.y};
}

void CanvasScaler::SetViewShape(float shapeWidth, float shapeHeight) {
    Runtime::Current().GetSubsystem<CanvasShape>().size = CanvasSizeFor(shapeWidth, shapeHeight);
}

Rect CanvasScaler::SafeArea() {
    const int width = Screen::width();
    const int height = Screen::height();
    // Keeps ViewToCanvas from dividing by a zero view size.
    if (width <= 0 || height <= 0) {
        return CanvasRect();
    }
    const PixelRect safe = Screen::safeArea();
    const Vector2 min = ViewToCanvas({safe.x, safe.y}, width, height);
    const Vector2 max = ViewToCanvas({safe.x + safe.width, safe.y + safe.height}, width, height);
    return Rect::MinMax(min, max);
}

Vector2 CanvasScaler::ViewToCanvas(Vector2 viewPixel, int viewWidth, int viewHeight) {
    const Vector2 canvas = canvasSize();
    // Scales each axis on its own: pixel x = 270 in a 540 wide view lands at 540 on a 1080 wide
    // canvas.
    return {viewPixel.x * canvas.x / static_cast<float>(viewWidth),
            viewPixel.y * canvas.y / static_cast<float>(viewHeight)};
}

Vector2 CanvasScaler::CanvasToView(Vector2 canvasPoint, int viewWidth, int viewHeight) {
    const Vector2 canvas = canvasSize();
    return {canvasPoint.x * static_cast<float>(viewWidth) / canvas.x,
            canvasPoint.y * static_cast<float>(viewHeight) / canvas.y};
}

}  // namespace Engine
