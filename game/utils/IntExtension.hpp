#pragma once

#include <string>

namespace VeltranUtils::Int {

class IntExtension {
public:
    IntExtension() = delete;

    // A 0xRRGGBB value as "#rrggbbff". The bytes are those of the value's 32 bits, so a negative
    // value still gives two digits a byte.
    static std::string ToHtmlColor(int self);
    // Thousands grouped with commas, no decimals: 1234567 gives "1,234,567".
    static std::string ConvertToAmericanFormat(int valueToConvert);
};

}  // namespace VeltranUtils::Int
