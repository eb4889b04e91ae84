#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Exceptions.hpp"

namespace Engine {

// One 8-bit RGBA pixel, as images and framebuffers store it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Color32&) const = default;
};

// RGBA8 pixels, four bytes each, rows packed without padding, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // x from the left, y from the top. Throws ArgumentOutOfRangeException outside the image.
    Color32 PixelAt(int x, int y) const {
        if (x < 0 || x >= width) {
            throw ArgumentOutOfRangeException("x", std::to_string(x));
        }
        if (y < 0 || y >= height) {
            throw ArgumentOutOfRangeException("y", std::to_string(y));
        }
        const std::size_t at =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
};

}  // namespace Engine
