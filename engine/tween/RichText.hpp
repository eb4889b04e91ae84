#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Visible-character arithmetic on UTF-8 text that may hold <tag> markup. With rich text on,
// tags take no room: they are copied as they come and never counted.
class RichText {
public:
    static int VisibleLength(std::string_view text, bool richText);
    // Appends the visible characters [from, to) of text with the tags among them. Tags open at
    // `from` are opened again first and tags still open at `to` are closed after, so the piece
    // is well formed on its own.
    static void AppendRange(std::string_view text, int from, int to, bool richText, std::string& out);
};

}  // namespace Engine
