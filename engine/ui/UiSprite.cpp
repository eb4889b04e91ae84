/*
 * Builds a UiSprite from a Sprite asset's picture size and piece, leaving the uvs to FromAtlas.
 */
#include "engine/ui/UiSprite.hpp"

#include "engine/render/Sprite.hpp"

namespace Engine {

UiSprite UiSprite::Of(const Sprite& sprite) {
    const float width = static_cast<float>(sprite.pictureWidth);
    const float height = static_cast<float>(sprite.pictureHeight);
    if (!sprite.hasPiece) {
        return FromAtlas(sprite, sprite.pictureWidth, sprite.pictureHeight, 0.0f, 0.0f, width, height);
    }
    const Sprite::Piece& piece = sprite.piece;
    // In a picture 100 by 200, a piece at (10, 20) sized 30 by 40 gets uv x 0.1 and y 0.7, counted
    // from the bottom.
    UiSprite shown = FromAtlas(sprite, sprite.pictureWidth, sprite.pictureHeight, piece.x, piece.y,
                               piece.width, piece.height);
    shown.borderLeft = piece.left;
    shown.borderRight = piece.right;
    shown.borderTop = piece.top;
    shown.borderBottom = piece.bottom;
    return shown;
}

}  // namespace Engine
