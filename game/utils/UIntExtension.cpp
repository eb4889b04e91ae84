/*
 * Formats a packed colour as hex text, moving its top byte to the end.
 */
#include "game/utils/UIntExtension.hpp"

#include <fmt/format.h>

namespace VeltranUtils::Int {

// For example, 0x80FF0000 gives "#ff000080".
std::string UIntExtension::ToHtmlColor(std::uint32_t self) {
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", (self >> 16) & 0xffu, (self >> 8) & 0xffu, self & 0xffu,
                       (self >> 24) & 0xffu);
}

}  // namespace VeltranUtils::Int
