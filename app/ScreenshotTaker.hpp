#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/render/Renderer.hpp"

// Writes the picture the command line asked for (--screenshot FILE --at-frame N) once frame N is drawn.
class ScreenshotTaker {
public:
    // Throws std::runtime_error when file is there and is not a regular file.
    ScreenshotTaker(std::optional<std::filesystem::path> file, std::int64_t frame);

    bool wanted() const { return file_.has_value(); }
    bool taken() const { return taken_; }
    // The frame being drawn is due: the loop must draw it.
    bool Due() const;
    // Call after drawing a frame into the bound framebuffer: on the due frame, reads the viewport
    // and writes the PNG (throws std::runtime_error when it cannot be written).
    void AfterDraw(const Engine::Viewport& viewport);

private:
    std::optional<std::filesystem::path> file_;
    std::int64_t frame_;
    bool taken_ = false;
};
