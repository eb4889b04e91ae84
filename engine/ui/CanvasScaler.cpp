#include "engine/ui/CanvasScaler.hpp"

#include "engine/platform/Screen.hpp"

namespace Engine {

Rect CanvasScaler::SafeArea() {
    const int width = Screen::width();
    const int height = Screen::height();
    if (width <= 0 || height <= 0) {
        return ReferenceRect();
    }
    const PixelRect safe = Screen::safeArea();
    const Vector2 min = ViewToCanvas({safe.x, safe.y}, width, height);
    const Vector2 max = ViewToCanvas({safe.x + safe.width, safe.y + safe.height}, width, height);
    return Rect::MinMax(min, max);
}

Vector2 CanvasScaler::ViewToCanvas(Vector2 viewPixel, int viewWidth, int viewHeight) {
    return {viewPixel.x * ReferenceWidth / static_cast<float>(viewWidth),
            viewPixel.y * ReferenceHeight / static_cast<float>(viewHeight)};
}

Vector2 CanvasScaler::CanvasToView(Vector2 canvasPoint, int viewWidth, int viewHeight) {
    return {canvasPoint.x * static_cast<float>(viewWidth) / ReferenceWidth,
            canvasPoint.y * static_cast<float>(viewHeight) / ReferenceHeight};
}

}  // namespace Engine
