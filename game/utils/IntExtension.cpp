/*
 * Formats integers as text, either as an HTML colour or with commas between groups of three
 * digits.
 */
#include "game/utils/IntExtension.hpp"

#include <cstdint>

#include <fmt/format.h>

namespace VeltranUtils::Int {

std::string IntExtension::ToHtmlColor(int self) {
    const auto bits = static_cast<std::uint32_t>(self);
    // The top byte is ignored and alpha is fixed: 0xFF8000 gives "#ff8000ff".
    return fmt::format("#{:02x}{:02x}{:02x}ff", (bits >> 16) & 0xffu, (bits >> 8) & 0xffu, bits & 0xffu);
}

std::string IntExtension::ConvertToAmericanFormat(int valueToConvert) {
    const std::string digits = fmt::format("{}", valueToConvert);
    const std::size_t first = valueToConvert < 0 ? 1u : 0u;
    std::string grouped(digits, 0, first);
    const std::size_t count = digits.size() - first;
    for (std::size_t index = 0; index < count; ++index) {
        // A comma goes where a multiple of three digits remains: -1234567 becomes "-1,234,567".
        if (index > 0 && (count - index) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[first + index];
    }
    return grouped;
}

}  // namespace VeltranUtils::Int
