#pragma once

#include "engine/core/Vector2.hpp"
#include "engine/ui/Rect.hpp"

namespace Engine {

class Sprite;

// A piece of a UI picture: which texture (an atlas PNG, as a Sprite asset), the rect of the piece in
// it and its nine-slice borders. No texture draws the image's flat colour.
struct UiSprite {
    const Sprite* texture = nullptr;
    // The piece in texture coordinates (0..1, v = 0 at the bottom row, as GL samples it).
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // The piece's size in texels; nine-slice borders are drawn at this many canvas units.
    Vector2 size;
    // Nine-slice borders in texels: left, bottom, right, top.
    float borderLeft = 0.0f, borderBottom = 0.0f, borderRight = 0.0f, borderTop = 0.0f;

    bool HasBorder() const {
        return borderLeft > 0.0f || borderBottom > 0.0f || borderRight > 0.0f || borderTop > 0.0f;
    }

    // A piece given as an atlas' JSON gives it: x from the left, y from the top row, in texels of an
    // atlas of atlasWidth x atlasHeight.
    static UiSprite FromAtlas(const Sprite& texture, int atlasWidth, int atlasHeight, float x, float y,
                              float width, float height) {
        UiSprite sprite;
        sprite.texture = &texture;
        const float w = static_cast<float>(atlasWidth);
        const float h = static_cast<float>(atlasHeight);
        sprite.uv = {x / w, (h - y - height) / h, width / w, height / h};
        sprite.size = {width, height};
        return sprite;
    }

    // The piece a Sprite asset names in its atlas, with its nine-slice insets; the whole picture
    // when it names no piece.
    static UiSprite Of(const Sprite& sprite);
};

}  // namespace Engine
