#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/Renderer.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace Engine {

class FontAtlas;
class GlProgram;
class GlTexture;
class TextureCache;

// Draws the current Runtime's UI (UiSystem::Build) over what is already in the viewport: the
// 1080 x 1920 canvas mapped onto the viewport, one draw call per batch of the draw list. Sprite
// textures come from the content folder (a picture that cannot be read draws white, tinted); texts
// sample the font atlas, bound beside the sprite texture for the whole pass. Blending is
// premultiplied, as the texture cache stores texels. Once the draw list has grown to the UI's size a
// frame allocates nothing.
//
// GL state left behind: depth test, blending, culling and the scissor test off, depth writes on,
// no program, vertex array or texture bound, texture unit 0 active.
//
// Ours, like the rest of the renderer: a few dozen lines of GL over the UI's own draw list.
class UiPass {
public:
    // Needs a current OpenGL 3.3 core context for its whole life; font may be nullptr (texts then draw
    // nothing) and must outlive the pass.
    UiPass(const std::filesystem::path& contentRoot, const FontAtlas* font);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void Render(const Viewport& viewport);
    int drawCalls() const { return drawCalls_; }
    const UiDrawList& drawList() const { return list_; }

private:
    void GrowIndices(int quads);

    const FontAtlas* font_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<GlProgram> program_;
    // Set each frame: the canvas grows with the view's shape.
    int canvasSizeUniform_ = -1;
    std::unique_ptr<GlTexture> white_;
    unsigned fontTexture_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int indexQuads_ = 0;
    std::size_t bufferBytes_ = 0;
    UiDrawList list_;
    int drawCalls_ = 0;
};

}  // namespace Engine
