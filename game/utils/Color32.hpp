#pragma once

#include <cstdint>

namespace VeltranUtils::Color {

// A colour as four bytes, red first.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

}  // namespace VeltranUtils::Color
