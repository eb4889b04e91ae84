/*
 * Counts and cuts UTF-8 text by visible characters while stepping over markup. Both public methods
 * walk the text once, trying ReadTag at each position and otherwise advancing by the length
 * CharacterLength takes from the lead byte. AppendRange also keeps a TagStack of open tags, so
 * that a piece cut from the middle carries its own openers and closers.
 */
#include "engine/tween/RichText.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Engine {

namespace {

struct Tag {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past '>'
    // Points into the scanned text, which must outlive the tag and any stack holding it.
    std::string_view name;
    bool closing = false;
};

// A tag is '<' up to the next '>' with no '<' in between; anything else is plain text.
bool ReadTag(std::string_view text, std::size_t at, Tag& tag) {
    if (text[at] != '<') {
        return false;
    }
    const std::size_t close = text.find_first_of("<>", at + 1);
    // Rejects an unclosed '<', one followed by another '<' first, and an empty "<>"; the caller
    // then counts the '<' as a character.
    if (close == std::string_view::npos || text[close] != '>' || close == at + 1) {
        return false;
    }
    tag.begin = at;
    tag.end = close + 1;
    tag.closing = text[at + 1] == '/';
    const std::size_t nameBegin = at + (tag.closing ? 2 : 1);
    std::size_t nameEnd = nameBegin;
    // Stops at '=' or a space so that "<color=red>" and "</color>" yield the same name for Pop.
    while (nameEnd < close && text[nameEnd] != '=' && text[nameEnd] != ' ') {
        ++nameEnd;
    }
    tag.name = text.substr(nameBegin, nameEnd - nameBegin);
    return true;
}

// Counts code points, not what a reader sees as one glyph. A stray continuation byte counts as one
// character, so the walk still advances.
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

// Open tags, innermost last. Deeper nesting than this is copied but no longer balanced.
class TagStack {
public:
    void Push(const Tag& tag) {
        if (size_ < tags_.size()) {
            tags_[size_++] = tag;
        }
    }
    // Closes the innermost tag of that name and drops those opened inside it; a closer without a
    // match changes nothing.
    void Pop(std::string_view name) {
        for (std::size_t i = size_; i > 0; --i) {
            if (tags_[i - 1].name == name) {
                size_ = i - 1;
                return;
            }
        }
    }
    void AppendOpeners(std::string_view text, std::string& out) const {
        for (std::size_t i = 0; i < size_; ++i) {
            out.append(text.substr(tags_[i].begin, tags_[i].end - tags_[i].begin));
        }
    }
    void AppendClosers(std::string& out) const {
        for (std::size_t i = size_; i > 0; --i) {
            out.append("</");
            out.append(tags_[i - 1].name);
            out.push_back('>');
        }
    }

private:
    std::array<Tag, 16> tags_{};
    std::size_t size_ = 0;
};

}  // namespace

int RichText::VisibleLength(std::string_view text, bool richText) {
    int count = 0;
    std::size_t at = 0;
    Tag tag;
    while (at < text.size()) {
        if (richText && ReadTag(text, at, tag)) {
            at = tag.end;
            continue;
        }
        at += CharacterLength(static_cast<unsigned char>(text[at]));
        ++count;
    }
    return count;
}

void RichText::AppendRange(std::string_view text, int from, int to, bool richText, std::string& out) {
    if (from >= to) {
        return;
    }
    // Example: range [1, 2) of "<b>Hi</b>" stacks <b>, skips H, then emits "<b>", "i" and "</b>".
    TagStack open;
    int visible = 0;
    bool emitting = false;
    std::size_t at = 0;
    Tag tag;
    while (at < text.size() && visible < to) {
        // Checked before the tag is read, so a tag sitting right at `from` is copied once by the
        // loop and not also reopened from the stack.
        if (!emitting && visible == from) {
            emitting = true;
            open.AppendOpeners(text, out);
        }
        if (richText && ReadTag(text, at, tag)) {
            if (emitting) {
                out.append(text.substr(tag.begin, tag.end - tag.begin));
            }
            if (tag.closing) {
                open.Pop(tag.name);
            } else {
                open.Push(tag);
            }
            at = tag.end;
            continue;
        }
        // Clamped so a multi-byte character cut off at the end of the text does not move `at` past
        // it.
        const std::size_t length =
            std::min(CharacterLength(static_cast<unsigned char>(text[at])), text.size() - at);
        if (emitting) {
            out.append(text.substr(at, length));
        }
        at += length;
        ++visible;
    }
    if (emitting && richText) {
        open.AppendClosers(out);
    }
}

}  // namespace Engine
