#pragma once

#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSprite.hpp"

namespace Engine {

// A picture (or a flat colour) filling its element's rect.
//   Simple  the sprite stretched over the rect;
//   Sliced  nine-slice: the sprite's borders keep their size (in canvas units), the middle stretches;
//   Filled  only fillAmount (0..1) of it shows: Horizontal from the left (fillOrigin 0) or the right
//           (1); Radial360 sweeping clockwise (or counter-clockwise) from the top (fillOrigin 0),
//           right (1), bottom (2) or left (3).
class UiImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Radial360 };

    UiSprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }

    // The sprite drawn in place of sprite, for a button's looks; nullptr: sprite itself.
    const UiSprite* overrideSprite = nullptr;

    void Fill(UiDrawList& out, const Rect& rect, Vector2 scale, Color tint, const FontAtlas* font) override;

private:
    void FillSliced(UiDrawList& out, const UiSprite& shown, const Rect& rect, Vector2 scale,
                    Color shade) const;
    void FillHorizontal(UiDrawList& out, const UiSprite& shown, const Rect& rect, Color shade) const;
    void FillRadial(UiDrawList& out, const UiSprite& shown, const Rect& rect, Color shade) const;

    float fillAmount_ = 1.0f;
};

}  // namespace Engine
