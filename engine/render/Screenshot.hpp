#pragma once

#include <filesystem>

#include "engine/render/Image.hpp"

namespace Engine {

// Reads the currently bound framebuffer's rectangle (GL coordinates: x, y from the bottom-left)
// into an image whose first row is the rectangle's top. Needs a current GL context.
Image ReadFramebuffer(int x, int y, int width, int height);

// Writes a PNG. The bytes go to a temporary file beside path that is renamed over it, so a reader
// never finds half a screenshot. Throws std::runtime_error("Cannot write screenshot <path>: <reason>").
void WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace Engine
