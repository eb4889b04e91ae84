#pragma once

#include <string>

#include "game/utils/Color32.hpp"

namespace VeltranUtils::Color {

class Color32Extension {
public:
    Color32Extension() = delete;

    // "#rrggbbaa", lower-case hexadecimal, two digits a byte.
    static std::string ToHtmlColor(Color32 self);
};

}  // namespace VeltranUtils::Color
