/*
 * Stores a label's string and its rich-text switch.
 */
#include "engine/ui/TextLabel.hpp"

namespace Engine {

void TextLabel::SetText(std::string_view text) {
    text_.assign(text);
}

void TextLabel::SetRichText(bool enabled) {
    richText_ = enabled;
}

}  // namespace Engine
