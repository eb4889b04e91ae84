#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/Renderer.hpp"

namespace Engine {

class GlProgram;
class ScreenLabel;

// Draws the screen texts over the 3D scene: every enabled ScreenLabel on an active object with an
// enabled TextLabel, in the order the labels were enabled, each in at most one draw call from one
// shared vertex buffer. A label's box (its text measured at its font size, scaled by the viewport's
// height / 960) has its pivot on its anchor (for a world-anchored label, its object's place as the
// main camera sees it this frame); the text is its colour (times the alpha of the nearest
// enabled CanvasGroup above it) with a soft outline dropped a little below it in outlineColor.
// A label is laid out again only when its text changes; moving, recolouring or resizing it costs
// only uniforms. Once texts stop changing a frame allocates nothing and uploads nothing.
//
// GL state left behind: depth test, blending, culling and the scissor test off, depth writes on,
// no program, vertex array or texture bound; the viewport is the one drawn into.
class TextOverlay {
public:
    // Needs a current OpenGL 3.3 core context for its whole life. Throws std::runtime_error naming
    // the font file when it cannot be read.
    explicit TextOverlay(const std::filesystem::path& fontFile);
    ~TextOverlay();
    TextOverlay(const TextOverlay&) = delete;
    TextOverlay& operator=(const TextOverlay&) = delete;

    // Draws the enabled ScreenLabels (on active objects, with a TextLabel) of the current Runtime.
    void Render(const Viewport& viewport);
    // Draw calls of the last Render.
    int drawCalls() const { return drawCalls_; }
    const FontAtlas& font() const { return font_; }

private:
    struct Vertex {
        float x, y;  // the text's box, bake pixels
        float u, v;
        std::uint8_t tint[4];  // the <color> colour
        // [0] 255 when tinted, [1] 255 for the outline copy of a quad.
        std::uint8_t flags[4];
    };
    // What is kept of a label between frames: its text as last laid out and the quads made of it
    // (outline copies first, then the glyphs, so no outline covers a neighbouring letter).
    struct Entry {
        Weak<ScreenLabel> label;
        std::string text;
        bool richText = true;
        bool laidOut = false;
        std::vector<Vertex> vertices;
        Vector2 size;         // bake pixels
        Vector2 anchor;       // this frame's, viewport units
        int quads = 0;        // glyphs; twice as many quads are stored
        int firstVertex = 0;  // in the shared buffer
        bool drawn = false;   // this frame
    };

    Entry& EntryFor(ScreenLabel& label, std::size_t position);
    void LayOut(Entry& entry, const std::string& text, bool richText);
    void Upload();
    void GrowIndices(int quads);

    FontAtlas font_;
    std::unique_ptr<GlProgram> program_;
    unsigned texture_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int indexQuads_ = 0;
    std::vector<std::unique_ptr<Entry>> entries_;
    // The entries drawn this frame and those of the last upload; any difference means uploading again.
    std::vector<Entry*> drawOrder_;
    std::vector<Entry*> uploadedOrder_;
    std::vector<Vertex> staging_;
    std::size_t bufferBytes_ = 0;
    bool dirty_ = true;
    TextLayout layout_;
    int drawCalls_ = 0;

    int uOrigin_ = -1;
    int uScale_ = -1;
    int uViewportSize_ = -1;
    int uColor_ = -1;
    int uOutlineColor_ = -1;
    int uScreenPerUnit_ = -1;
    int uOutline_ = -1;
    int uShadow_ = -1;
    int uAtlas_ = -1;
};

}  // namespace Engine
