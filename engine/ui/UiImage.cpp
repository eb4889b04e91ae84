/*
 * Turns an image into quads for the draw list. Fill picks the sprite, multiplies in the tint, and
 * stretches one quad over the rect unless the type calls for the nine-slice, horizontal or radial
 * path. The partial fills take their uvs from the place each point has in the full rect, so they
 * reveal the picture instead of squeezing it. A sprite without a texture goes through the same
 * paths as flat colour.
 */
#include "engine/ui/UiImage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// Where a point of the rect samples the sprite's piece.
Vector2 UvAt(const UiSprite& sprite, const Rect& rect, Vector2 point) {
    // A rect without width or height would divide by zero, so its points sample the piece's left
    // or bottom edge.
    const float fx = rect.width != 0.0f ? (point.x - rect.x) / rect.width : 0.0f;
    const float fy = rect.height != 0.0f ? (point.y - rect.y) / rect.height : 0.0f;
    return {sprite.uv.x + fx * sprite.uv.width, sprite.uv.y + fy * sprite.uv.height};
}

// The point of the rect's border in the direction degrees clockwise from straight up, reached as on
// a square: a sweep passes the rect's corners at 45, 135, 225 and 315 degrees.
Vector2 BorderPoint(const Rect& rect, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::sin(radians);
    const float dy = std::cos(radians);
    // Dividing by the larger component pushes the point out to the edge of a square. At 45 degrees
    // both are equal, which gives the corner (1, 1); at 30 degrees 0.5 and 0.866 give (0.577, 1),
    // on the top edge. reach is at least about 0.707, so it can be divided by.
    const float reach = std::max(std::abs(dx), std::abs(dy));
    const Vector2 centre = rect.center();
    return {centre.x + dx / reach * rect.width * 0.5f, centre.y + dy / reach * rect.height * 0.5f};
}

}  // namespace

void UiImage::Fill(UiDrawList& out, const Rect& rect, Vector2 scale, Color tint, const FontAtlas* /*font*/) {
    // The override brings its own texture, uvs and borders, so it may be sliced differently from
    // sprite.
    const UiSprite& shown = overrideSprite != nullptr ? *overrideSprite : sprite;
    const Color final{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    // Past this point the paths can count on a rect with positive width and height.
    if (final.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    switch (type) {
        case Type::Simple:
            break;
        case Type::Sliced:
            // Without borders, nine slices would come to one stretched quad, so the plain path
            // below draws it.
            if (shown.HasBorder()) {
                FillSliced(out, shown, rect, scale, final);
                return;
            }
            break;
        case Type::Filled:
            if (fillMethod == FillMethod::Horizontal) {
                FillHorizontal(out, shown, rect, final);
            } else {
                FillRadial(out, shown, rect, final);
            }
            return;
    }
    const UiDrawList::Mode mode = shown.texture != nullptr ? UiDrawList::Textured : UiDrawList::Flat;
    out.AddRect(rect.min(), rect.max(), shown.uv.min(), shown.uv.max(), final, mode, shown.texture);
}

void UiImage::FillSliced(UiDrawList& out, const UiSprite& shown, const Rect& rect, Vector2 scale,
                         Color shade) const {
    // Borders keep their texel size in canvas units (times the element's scale); where the rect is
    // too small for both, they shrink in proportion and the middle vanishes.
    float left = shown.borderLeft * scale.x;
    float right = shown.borderRight * scale.x;
    float bottom = shown.borderBottom * scale.y;
    float top = shown.borderTop * scale.y;
    // Borders of 30 and 10 in a rect 20 wide give a shrink of 0.5: they become 15 and 5 and meet,
    // with no middle column.
    if (left + right > rect.width && left + right > 0.0f) {
        const float shrink = rect.width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        const float shrink = rect.height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    // Texture coordinates per texel. A sprite with no size gets 0, which moves the inner uv cuts
    // onto the outer edges.
    const float texelU = shown.size.x > 0.0f ? shown.uv.width / shown.size.x : 0.0f;
    const float texelV = shown.size.y > 0.0f ? shown.uv.height / shown.size.y : 0.0f;
    // Four cuts on an axis bound three columns or rows. The uv cuts below use the borders before
    // scaling and shrinking, so a shrunken corner still shows its whole picture, only smaller.
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    const float us[4] = {shown.uv.x, shown.uv.x + shown.borderLeft * texelU,
                         shown.uv.x + shown.uv.width - shown.borderRight * texelU,
                         shown.uv.x + shown.uv.width};
    const float vs[4] = {shown.uv.y, shown.uv.y + shown.borderBottom * texelV,
                         shown.uv.y + shown.uv.height - shown.borderTop * texelV,
                         shown.uv.y + shown.uv.height};
    const UiDrawList::Mode mode = shown.texture != nullptr ? UiDrawList::Textured : UiDrawList::Flat;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Empty cells are skipped: a sprite with only left and right borders has no top or
            // bottom row and gives at most three quads.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            out.AddRect({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                        {us[column + 1], vs[row + 1]}, shade, mode, shown.texture);
        }
    }
}

void UiImage::FillHorizontal(UiDrawList& out, const UiSprite& shown, const Rect& rect, Color shade) const {
    if (fillAmount_ <= 0.0f) {
        return;
    }
    const float filled = rect.width * fillAmount_;
    // Filling from the right moves the left edge instead: a rect at x = 10, 200 wide and filled to
    // 0.25, is drawn from 160 to 210. An origin other than 1 fills from the left.
    const Vector2 min = fillOrigin == 1 ? Vector2{rect.x + rect.width - filled, rect.y} : rect.min();
    const Vector2 max{min.x + filled, rect.y + rect.height};
    const UiDrawList::Mode mode = shown.texture != nullptr ? UiDrawList::Textured : UiDrawList::Flat;
    out.AddRect(min, max, UvAt(shown, rect, min), UvAt(shown, rect, max), shade, mode, shown.texture);
}

void UiImage::FillRadial(UiDrawList& out, const UiSprite& shown, const Rect& rect, Color shade) const {
    // Four quarter sweeps around the centre, each one quad: the centre, where the quarter starts, the
    // corner it passes (when it gets that far) and where it stops.
    const float sweep = fillAmount_ * 360.0f;
    // Origins count quarter turns clockwise from the top, whichever way the fill then sweeps.
    const float start = 90.0f * static_cast<float>(std::clamp(fillOrigin, 0, 3));
    const float direction = fillClockwise ? 1.0f : -1.0f;
    const UiDrawList::Mode mode = shown.texture != nullptr ? UiDrawList::Textured : UiDrawList::Flat;
    const Vector2 centre = rect.center();
    for (int quarter = 0; quarter < 4; ++quarter) {
        // With fillAmount 0.4 the sweep is 144 degrees: the first quarter takes 90, the second 54,
        // and the third gets 0 and ends the loop.
        const float portion = std::clamp(sweep - 90.0f * static_cast<float>(quarter), 0.0f, 90.0f);
        if (portion <= 0.0f) {
            break;
        }
        const float from = start + direction * 90.0f * static_cast<float>(quarter);
        const Vector2 first = BorderPoint(rect, from);
        const Vector2 last = BorderPoint(rect, from + direction * portion);
        // A quarter starts at the middle of an edge, so the corner lies 45 degrees in. A shorter
        // portion does not pass it: middle then repeats last and the quad becomes a triangle.
        const Vector2 middle = portion > 45.0f ? BorderPoint(rect, from + direction * 45.0f) : last;
        const Vector2 corners[4] = {centre, first, middle, last};
        const Vector2 uvs[4] = {UvAt(shown, rect, centre), UvAt(shown, rect, first),
                                UvAt(shown, rect, middle), UvAt(shown, rect, last)};
        out.AddQuad(corners, uvs, shade, mode, shown.texture);
    }
}

}  // namespace Engine
