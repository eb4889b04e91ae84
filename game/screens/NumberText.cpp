/*
 * Formats prefix and number side by side in a stack buffer and hands the label a view of it.
 */
#include "game/screens/NumberText.hpp"

#include <algorithm>
#include <charconv>

#include "engine/ui/TextLabel.hpp"

void NumberText::Set(Engine::TextLabel& label, std::string_view prefix, int value) {
    char text[32];
    // Keeps 12 characters back for the number, whose longest form takes 11; a prefix over 20 is
    // cut.
    const std::size_t prefixLength = std::min(prefix.size(), sizeof text - 12);
    std::copy_n(prefix.data(), prefixLength, text);
    const auto written = std::to_chars(text + prefixLength, text + sizeof text, value);
    label.SetText(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}
