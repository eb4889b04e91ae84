/*
 * Frames a player's picture inside a window: Letterbox picks the rectangle, and Draw blacks out
 * the drawable and paints the passes into that rectangle back to front. The UI pass borrows the
 * text overlay's font, so the overlay is built before it and destroyed after it.
 */
#include "engine/render/GameView.hpp"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/render/TextOverlay.hpp"
#include "engine/render/UiPass.hpp"

namespace Engine {

GameView::GameView(const std::filesystem::path& contentRoot, const std::filesystem::path& fontFile)
    : renderer_(contentRoot),
      overlay_(std::make_unique<TextOverlay>(contentRoot / fontFile)),
      ui_(std::make_unique<UiPass>(contentRoot, &overlay_->font())) {}

// Defaulted here, where TextOverlay and UiPass are complete types, as deleting through unique_ptr
// requires.
GameView::~GameView() = default;

Viewport GameView::Letterbox(int drawableWidth, int drawableHeight) {
    return Letterbox(drawableWidth, drawableHeight, AspectWidth, AspectHeight);
}

Viewport GameView::Letterbox(int drawableWidth, int drawableHeight, float shapeWidth, float shapeHeight) {
    const int width = std::max(drawableWidth, 1);
    const int height = std::max(drawableHeight, 1);
    const double shapeW = shapeWidth > 0.0f ? shapeWidth : AspectWidth;
    const double shapeH = shapeHeight > 0.0f ? shapeHeight : AspectHeight;
    // Compared as products, so a drawable of exactly the shape is given whole.
    if (static_cast<double>(width) * shapeH > static_cast<double>(height) * shapeW) {
        // 1920 x 1080 at 9:16 gives 1080 * 9 / 16 = 607.5, cut to 607, and a left bar of 656; the
        // odd pixel goes to the right bar.
        const int fitted = std::max(1, static_cast<int>(static_cast<double>(height) * shapeW / shapeH));
        return Viewport{(width - fitted) / 2, 0, fitted, height};
    }
    const int fitted = std::max(1, static_cast<int>(static_cast<double>(width) * shapeH / shapeW));
    return Viewport{0, (height - fitted) / 2, width, fitted};
}

void GameView::Draw(int drawableWidth, int drawableHeight, const Viewport& viewport) {
    // glClear obeys the scissor box, so a leftover one would keep the bars from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer_.Render(viewport);
    overlay_->Render(viewport);
    ui_->Render(viewport);
}

int GameView::drawCalls() const {
    return renderer_.stats().drawCalls + overlay_->drawCalls() + ui_->drawCalls();
}

}  // namespace Engine
