#pragma once

#include <string>

#include "engine/render/FontAtlas.hpp"
#include "engine/ui/Graphic.hpp"

namespace Engine {

class TextLabel;

// Draws the TextLabel of its object (rich text included) inside its element's rect. fontSize is in
// canvas units; alignment places the text's box in the rect (0 left or bottom, 0.5 centre, 1 right or
// top) and its lines against one another. The text is laid out again only when it, its rich-text
// switch or the font changes, so a label that keeps its text costs only its quads each frame.
class UiLabel : public Graphic {
public:
    float fontSize = 64.0f;
    Vector2 alignment{0.5f, 0.5f};

    // The object's TextLabel, added when it has none.
    TextLabel& label();

    // The text's box at fontSize, canvas units (as laid out for the last draw, or measured now).
    Vector2 PreferredSize(const FontAtlas& font);

    void Fill(UiDrawList& out, const Rect& rect, Vector2 scale, Color tint, const FontAtlas* font) override;

protected:
    void Awake() override;

private:
    void LayOutIfChanged(const FontAtlas& font);

    TextLabel* label_ = nullptr;
    const FontAtlas* laidOutFont_ = nullptr;
    std::string laidOutText_;
    bool laidOutRich_ = true;
    float laidOutAlign_ = -1.0f;
    TextLayout layout_;
};

}  // namespace Engine
