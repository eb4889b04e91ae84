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

GameView::~GameView() = default;

Viewport GameView::Letterbox(int drawableWidth, int drawableHeight) {
    const int width = std::max(drawableWidth, 1);
    const int height = std::max(drawableHeight, 1);
    // Compare width/height with 9/16 in integers, so exact 9:16 sizes give the whole drawable.
    if (static_cast<long long>(width) * AspectHeight > static_cast<long long>(height) * AspectWidth) {
        const int fitted =
            std::max(1, static_cast<int>(static_cast<long long>(height) * AspectWidth / AspectHeight));
        return Viewport{(width - fitted) / 2, 0, fitted, height};
    }
    const int fitted =
        std::max(1, static_cast<int>(static_cast<long long>(width) * AspectHeight / AspectWidth));
    return Viewport{0, (height - fitted) / 2, width, fitted};
}

void GameView::Draw(int drawableWidth, int drawableHeight, const Viewport& viewport) {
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
