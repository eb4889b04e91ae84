#pragma once

#include <cstdint>
#include <string>

namespace VeltranUtils::Int {

class UIntExtension {
public:
    UIntExtension() = delete;

    // A 0xAARRGGBB value as "#rrggbbaa".
    static std::string ToHtmlColor(std::uint32_t self);
};

}  // namespace VeltranUtils::Int
