/*
 * Formats a colour's four bytes as hexadecimal text, so opaque red becomes "#ff0000ff".
 */
#include "game/utils/Color32Extension.hpp"

#include <fmt/format.h>

namespace VeltranUtils::Color {

std::string Color32Extension::ToHtmlColor(Color32 self) {
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", self.r, self.g, self.b, self.a);
}

}  // namespace VeltranUtils::Color
