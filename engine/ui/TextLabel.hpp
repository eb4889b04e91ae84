#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"

namespace Engine {

// A text shown on screen or in the world. With rich text on (the default) the string may carry
// markup such as <color=...>; layout and drawing read it as it is, nothing here interprets it.
class TextLabel : public Component {
public:
    const std::string& text() const { return text_; }
    // Assigns in place, so a label that keeps changing among short texts does not allocate.
    void SetText(std::string_view text);

    bool richText() const { return richText_; }
    void SetRichText(bool enabled);

private:
    std::string text_;
    bool richText_ = true;
};

}  // namespace Engine
