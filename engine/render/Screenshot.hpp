#pragma once

#include <filesystem>

#include "engine/render/Image.hpp"

namespace Engine {

// Reads the currently bound framebuffer's rectangle (GL coordinates: x, y from the bottom-left)
// into an image whose first row is the rectangle's top. Needs a current GL context.
Image ReadFramebuffer(int x, int y, int width, int height);

// Throws, as WritePng does, unless path names a regular file or nothing: the rename would put the
// picture in place of a device, a pipe, a socket, a directory or a symbolic link (never followed:
// the link, not its target, would be replaced).
void CheckScreenshotPath(const std::filesystem::path& path);

// Writes a PNG over a regular file or at a new path (CheckScreenshotPath). The bytes go to a
// temporary file beside path that is renamed over it, so a reader never finds half a screenshot.
// Throws std::runtime_error("Cannot write screenshot <path>: <reason>").
void WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace Engine
