/*
 * Draws text as one quad per glyph, from a cached layout in the font atlas's own units.
 * PreferredSize and Fill both go through LayOutIfChanged, which lays the text out again only when
 * an input differs from last time. fontSize and the element's scale are applied afterwards, so
 * changing them needs no new layout.
 */
#include "engine/ui/UiLabel.hpp"

#include "engine/ui/TextLabel.hpp"

namespace Engine {

void UiLabel::Awake() {
    Graphic::Awake();
    // Called for its side effect: from here on the object has a TextLabel.
    label();
    // Room for a usual label, so a counter growing a digit does not allocate mid-match.
    layout_.glyphs.reserve(32);
    layout_.lineWidths.reserve(4);
}

TextLabel& UiLabel::label() {
    if (label_ == nullptr) {
        label_ = gameObject().GetComponent<TextLabel>();
        if (label_ == nullptr) {
            label_ = &gameObject().AddComponent<TextLabel>();
        }
    }
    return *label_;
}

void UiLabel::LayOutIfChanged(const FontAtlas& font) {
    const TextLabel& text = label();
    // The font is compared by address, and the null it starts with forces the first layout.
    // alignment.y is left out because it only moves the finished box.
    if (laidOutFont_ == &font && laidOutRich_ == text.richText() && laidOutAlign_ == alignment.x &&
        laidOutText_ == text.text()) {
        return;
    }
    laidOutFont_ = &font;
    laidOutRich_ = text.richText();
    laidOutAlign_ = alignment.x;
    laidOutText_.assign(text.text());
    font.Layout(laidOutText_, laidOutRich_, alignment.x, layout_);
}

Vector2 UiLabel::PreferredSize(const FontAtlas& font) {
    LayOutIfChanged(font);
    return layout_.size * (fontSize / static_cast<float>(font.emPixels()));
}

void UiLabel::Fill(UiDrawList& out, const Rect& rect, Vector2 scale, Color tint, const FontAtlas* font) {
    if (font == nullptr) {
        return;
    }
    LayOutIfChanged(*font);
    const Color base{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    if (base.a <= 0.0f || layout_.glyphs.empty()) {
        return;
    }
    // At fontSize 64 with 32 pixels per em, unit is 2, so a glyph 10 wide takes 20 canvas units at
    // scale 1.
    const float unit = fontSize / static_cast<float>(font->emPixels());
    const Vector2 perBake{unit * scale.x, unit * scale.y};
    const Vector2 box{layout_.size.x * perBake.x, layout_.size.y * perBake.y};
    // alignment shares out the free space: a box 60 wide in a rect 100 wide starts 20 in at 0.5
    // and 40 in at 1. A box larger than the rect sticks out.
    const Vector2 origin{rect.x + (rect.width - box.x) * alignment.x,
                         rect.y + (rect.height - box.y) * alignment.y};
    for (const PlacedGlyph& placed : layout_.glyphs) {
        const FontGlyph& g = *placed.glyph;
        // A colour tag replaces the label's rgb, but its alpha is multiplied by base.a, so tagged
        // glyphs fade with the rest.
        const Color glyphColor = placed.colorTagged ? Color{placed.color.r * tint.r, placed.color.g * tint.g,
                                                            placed.color.b * tint.b, placed.color.a * base.a}
                                                    : base;
        const Vector2 min{origin.x + (placed.x + g.left) * perBake.x,
                          origin.y + (placed.y + g.bottom) * perBake.y};
        const Vector2 max{origin.x + (placed.x + g.right) * perBake.x,
                          origin.y + (placed.y + g.top) * perBake.y};
        // The v values are swapped because AddRect takes the lower edge first, and v1 belongs to
        // the glyph's bottom.
        out.AddRect(min, max, {g.u0, g.v1}, {g.u1, g.v0}, glyphColor, UiDrawList::Text, nullptr);
    }
}

}  // namespace Engine
