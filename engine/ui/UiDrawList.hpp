#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Vector2.hpp"

namespace Engine {

class Sprite;

// What the UI draws in one frame, as the renderer takes it: quads (four vertices each, in canvas
// units) in drawing order, cut into batches that share one sprite texture. Flat-coloured quads and
// text (the font atlas is bound beside the sprite texture) never need a texture of their own, so they
// join whichever batch is open: a screen costs one draw call per change of atlas, not per element.
// The lists are cleared, not freed, each frame; once they have grown a frame allocates nothing.
struct UiDrawList {
    enum Mode : std::uint8_t { Flat = 0, Textured = 1, Text = 2 };

    struct Vertex {
        float x, y;  // canvas units
        float u, v;
        std::uint8_t color[4];  // straight alpha
        std::uint8_t mode;
        std::uint8_t pad[3];
    };

    struct Batch {
        const Sprite* texture = nullptr;  // nullptr: no sprite quad in the batch
        int firstQuad = 0;
        int quadCount = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    bool clipping = false;
    Vector2 clipMin, clipMax;

    void Clear() {
        vertices.clear();
        batches.clear();
        clipping = false;
    }
    // Quads added while a clip is set are cut to it (UiSystem sets it for the elements under a RectMask).
    void SetClip(Vector2 min, Vector2 max) {
        clipping = true;
        clipMin = min;
        clipMax = max;
    }
    void ClearClip() { clipping = false; }
    int quadCount() const { return static_cast<int>(vertices.size() / 4); }

    // Corners counter-clockwise from the lower left; uvs likewise. Under a clip, an axis-aligned quad is
    // cut to it, any other is kept whole while it overlaps the clip, and a quad outside it is dropped.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color, Mode mode,
                 const Sprite* texture);
    // An axis-aligned quad.
    void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color, Mode mode,
                 const Sprite* texture);
};

}  // namespace Engine
