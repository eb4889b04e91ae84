#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/render/Renderer.hpp"

// Writes the pictures the command line asked for (--screenshot FILE --at-frame N[,N...]) as each
// frame N is drawn: to FILE for one frame, to FILE's name with "-N" joined before its extension
// for several (shot.png: shot-100.png, shot-400.png).
class ScreenshotTaker {
public:
    // Throws std::runtime_error when a picture's path is there and is not a regular file.
    ScreenshotTaker(std::optional<std::filesystem::path> file, std::vector<std::int64_t> frames);

    bool wanted() const { return file_.has_value(); }
    // Every asked picture is written (never, when none was asked for).
    bool taken() const { return wanted() && next_ == frames_.size(); }
    // The first frame still to be pictured (only while wanted() and not taken()).
    std::int64_t pendingFrame() const { return frames_[next_]; }
    // The frame being drawn is due: the loop must draw it.
    bool Due() const;
    // Call after drawing a frame into the bound framebuffer: on a due frame, reads the viewport
    // and writes the PNG (throws std::runtime_error when it cannot be written).
    void AfterDraw(const Engine::Viewport& viewport);

private:
    std::filesystem::path PathOf(std::int64_t frame) const;

    std::optional<std::filesystem::path> file_;
    // Ascending, each once.
    std::vector<std::int64_t> frames_;
    std::size_t next_ = 0;
};
