#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/Renderer.hpp"

namespace Engine {

class TextOverlay;
class UiPass;

// What a player sees of the current Runtime: the 3D scene with the screen texts over it, drawn
// into the bound framebuffer. Needs a current OpenGL 3.3 core context for its whole life.
class GameView {
public:
    // The game's shape until it asks for another: portrait 9:16.
    static constexpr int AspectWidth = 9;
    static constexpr int AspectHeight = 16;

    // Pictures and the font file are read under contentRoot.
    GameView(const std::filesystem::path& contentRoot, const std::filesystem::path& fontFile);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // The largest 9:16 rectangle centred in a drawable of that size (bars on the long sides).
    static Viewport Letterbox(int drawableWidth, int drawableHeight);
    // The same for a shape of shapeWidth : shapeHeight (CanvasScaler::canvasSize(), say).
    static Viewport Letterbox(int drawableWidth, int drawableHeight, float shapeWidth, float shapeHeight);

    // Clears the whole drawable to the bars' colour, then draws the scene, the screen texts and the UI
    // (its canvases in sort order) in the viewport.
    void Draw(int drawableWidth, int drawableHeight, const Viewport& viewport);
    // Draw calls of the last Draw, scene, texts and UI together.
    int drawCalls() const;

private:
    Renderer renderer_;
    std::unique_ptr<TextOverlay> overlay_;
    std::unique_ptr<UiPass> ui_;
};

}  // namespace Engine
