#pragma once

#include <filesystem>

#include "engine/assets/Asset.hpp"
#include "engine/core/Vector2.hpp"

namespace Engine {

// A picture: a PNG file of the content folder, or one piece of an atlas PNG.
class Sprite : public Asset {
public:
    // Path relative to the content folder.
    std::filesystem::path file;

    // The piece of an atlas, in pixels, x and y from the atlas's top-left corner; the whole
    // picture when the asset names no rect.
    struct Piece {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
        // Nine-slice insets in pixels from each edge of the piece.
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };
    bool hasPiece = false;
    Piece piece;
    Vector2 pivot{0.5f, 0.5f};
    // The PNG's size in pixels, read from its header at load.
    int pictureWidth = 0;
    int pictureHeight = 0;
};

}  // namespace Engine
