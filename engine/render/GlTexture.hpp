#pragma once

#include <cstdint>

namespace Engine {

// A mipmapped 2D texture, owned: deleted with the object. Needs a current context for its whole
// life. Row 0 is the bottom of the picture (OpenGL's order), so v = 0 samples the bottom.
class GlTexture {
public:
    // rgba: width * height texels of 8-bit RGBA, bottom row first.
    GlTexture(int width, int height, const std::uint8_t* rgba);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine
