/*
 * Bakes a TrueType font into one texture of signed distance fields and lays out UTF-8 text with
 * the resulting glyphs. The constructor reads the file, derives the metrics and bakes a fixed set
 * of characters; after that the lookups only read. Measure and Layout both run the text through
 * Walk, which decodes characters, follows colour tags and advances the pen, so they agree on line
 * widths. Metrics, glyph boxes and layouts are in bake pixels; only Measure converts to a font
 * size.
 */
#include "engine/render/FontAtlas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stb/stb_truetype.h>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/platform/FileSystem.hpp"

namespace Engine {

struct FontAtlas::FontFile {
    // The stb font info points into these bytes, so they must stay loaded and unmoved for as long
    // as info is used, which includes each later kerning query.
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;  // bake pixels per font unit
};

namespace {

// What the atlas holds beyond printable ASCII and Latin-1 (U+00A0..U+00FF).
constexpr char32_t kExtraCodepoints[] = {
    0x0152, 0x0153, 0x0178,                                  // Œ œ Ÿ
    0x2013, 0x2014,                                          // – —
    0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,  // ‘ ’ “ ” • … €
};

// Leaves out the control characters U+0000..U+001F and U+007F..U+009F. Walk deals with line
// breaks, carriage returns and tabs itself, before any glyph lookup.
std::vector<char32_t> BakedCodepoints() {
    std::vector<char32_t> codepoints;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        codepoints.push_back(c);
    }
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        codepoints.push_back(c);
    }
    codepoints.insert(codepoints.end(), std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
    return codepoints;
}

// One code point from UTF-8 at `at`, which moves past it. A malformed or truncated sequence gives
// U+FFFD and skips one byte, so any bytes at all lay out.
char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The lowest code point that needs this many bytes. It exposes overlong forms: C0 AF would
    // decode to 0x2F, below 0x80, and is rejected at the end.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        ++at;
        return 0xFFFD;
    }
    // Must come before the loop, which reads up to length - 1 bytes past the lead.
    if (at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return 0xFFFD;
    }
    at += length;
    return value;
}

// A tag is '<' up to the next '>' with no '<' in between and something inside, the rule RichText
// counts visible characters by.
struct Tag {
    std::size_t end = 0;  // one past '>'
    std::string_view name;
    std::string_view value;  // after '=', when there is one
    bool closing = false;
};

// Stops at the first '<' or '>' after the opening one. In "a < b <i>" the first '<' meets another
// '<', so it is no tag and is drawn as text. The tag is filled only when the result is true, and
// its views point into the text.
bool ReadTag(std::string_view text, std::size_t at, Tag& tag) {
    const std::size_t close = text.find_first_of("<>", at + 1);
    if (close == std::string_view::npos || text[close] != '>' || close == at + 1) {
        return false;
    }
    tag.end = close + 1;
    tag.closing = text[at + 1] == '/';
    const std::size_t nameBegin = at + (tag.closing ? 2 : 1);
    std::size_t nameEnd = nameBegin;
    while (nameEnd < close && text[nameEnd] != '=' && text[nameEnd] != ' ') {
        ++nameEnd;
    }
    tag.name = text.substr(nameBegin, nameEnd - nameBegin);
    // The value runs up to the '>', spaces and quotes included; a space directly after the name
    // means no value, even if '=' follows later.
    tag.value = nameEnd < close && text[nameEnd] == '=' ? text.substr(nameEnd + 1, close - nameEnd - 1)
                                                        : std::string_view{};
    return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal takes the length from a alone and would
    // otherwise read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// #rgb, #rgba, #rrggbb, #rrggbbaa or a name, optionally in quotes.
bool ParseColor(std::string_view value, Color& color) {
    // At least two characters are required so that a lone quote doesn't match itself as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        const bool shortForm = digits.size() == 3 || digits.size() == 4;
        if (!shortForm && digits.size() != 6 && digits.size() != 8) {
            return false;
        }
        // With a step of 1 the high and low digit are the same character, which doubles it: #f80
        // reads as ff, 88, 00, or 255, 136, 0. Without alpha digits the fourth channel keeps its
        // 1.
        const std::size_t step = shortForm ? 1 : 2;
        std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i * step < digits.size(); ++i) {
            const int high = HexDigit(digits[i * step]);
            const int low = HexDigit(digits[i * step + step - 1]);
            if (high < 0 || low < 0) {
                return false;
            }
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        color = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    static constexpr struct {
        std::string_view name;
        Color color;
    } named[] = {{"black", {0.0f, 0.0f, 0.0f}},  {"white", {1.0f, 1.0f, 1.0f}},
                 {"red", {1.0f, 0.0f, 0.0f}},    {"green", {0.0f, 1.0f, 0.0f}},
                 {"blue", {0.0f, 0.0f, 1.0f}},   {"yellow", {1.0f, 0.92f, 0.016f}},
                 {"orange", {1.0f, 0.5f, 0.0f}}, {"purple", {0.63f, 0.13f, 0.94f}}};
    for (const auto& entry : named) {
        if (EqualsIgnoringCase(value, entry.name)) {
            color = entry.color;
            return true;
        }
    }
    return false;
}

// The colours of nested <color> tags. Past its depth a tag is still closed in step but its colour
// is the deepest one kept.
class ColorStack {
public:
    void Push(Color color) {
        if (depth_ < colors_.size()) {
            colors_[depth_] = color;
        }
        ++depth_;
    }
    void Pop() {
        if (depth_ > 0) {
            --depth_;
        }
    }
    bool tagged() const { return depth_ > 0; }
    // Depth 1 reads slot 0, and depth 20 is clamped to slot 15. With no tag open the answer is
    // white, and tagged() tells that apart from a white tag.
    Color top() const { return depth_ > 0 ? colors_[std::min(depth_, colors_.size()) - 1] : Color::white(); }

private:
    std::array<Color, 16> colors_{};
    std::size_t depth_ = 0;
};

// Walks a text in reading order: onGlyph(glyph, penX, line, color, tagged) for every character,
// blanks included, and onLine(line, width) at the end of every line.
template <class OnGlyph, class OnLine>
void Walk(const FontAtlas& atlas, std::string_view text, bool richText, OnGlyph&& onGlyph, OnLine&& onLine) {
    // Empty text has no lines at all, while a single line break gives two, since the last onLine
    // below runs for whatever follows it.
    if (text.empty()) {
        return;
    }
    ColorStack colors;
    float pen = 0.0f;
    int line = 0;
    const FontGlyph* previous = nullptr;
    std::size_t at = 0;
    Tag tag;
    while (at < text.size()) {
        if (richText && text[at] == '<' && ReadTag(text, at, tag)) {
            // Other well-formed tags are skipped without effect. Tags leave the pen and the
            // previous glyph alone, so kerning carries on across them.
            if (EqualsIgnoringCase(tag.name, "color")) {
                Color color;
                if (tag.closing) {
                    colors.Pop();
                } else if (ParseColor(tag.value, color)) {
                    colors.Push(color);
                }
            }
            at = tag.end;
            continue;
        }
        char32_t codepoint = DecodeUtf8(text, at);
        if (codepoint == '\n') {
            onLine(line, pen);
            ++line;
            pen = 0.0f;
            // Keeps the first glyph of a line from being kerned against the last one of the line
            // before.
            previous = nullptr;
            continue;
        }
        // Makes CR LF count as one line break.
        if (codepoint == '\r') {
            continue;
        }
        if (codepoint == '\t') {
            codepoint = ' ';
        }
        const FontGlyph& glyph = atlas.Glyph(codepoint);
        // Kerning moves the pen before the glyph is reported, so onGlyph gets the final position;
        // the advance follows afterwards.
        if (previous != nullptr) {
            pen += atlas.Kerning(*previous, glyph);
        }
        onGlyph(glyph, pen, line, colors.top(), colors.tagged());
        pen += glyph.advance;
        previous = &glyph;
    }
    // The last line has no line break to report it.
    onLine(line, pen);
}

// 300 gives 512 and 512 stays 512; anything up to 1 gives 1.
int NextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) {
        result *= 2;
    }
    return result;
}

}  // namespace

// The order matters: Bake needs the scale, and the fallback can only be found once the glyphs are
// baked. Each failure checked here throws std::runtime_error naming the font. In latin1_, -1 marks
// a character without a glyph.
FontAtlas::FontAtlas(const std::filesystem::path& fontFile, int emPixels)
    : emPixels_(emPixels), font_(std::make_unique<FontFile>()), latin1_(256, -1) {
    if (emPixels < 4) {
        throw std::runtime_error(
            fmt::format("Font {}: a bake size of {} pixels is too small", fontFile.string(), emPixels));
    }
    try {
        font_->bytes = FileSystem::ReadFile(fontFile);
    } catch (const std::filesystem::filesystem_error& error) {
        throw std::runtime_error(
            fmt::format("Cannot read font {}: {}", fontFile.string(), error.code().message()));
    }
    // Empty data never reaches stb, which would read the file header from it.
    const int offset = font_->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font_->bytes.data(), 0);
    if (offset < 0 || stbtt_InitFont(&font_->info, font_->bytes.data(), offset) == 0) {
        throw std::runtime_error(fmt::format("Font {} is not a TrueType font", fontFile.string()));
    }
    font_->scale = stbtt_ScaleForMappingEmToPixels(&font_->info, static_cast<float>(emPixels));
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &lineGap);
    // Descent is negative below the baseline, so subtracting it adds height. With a scale of 0.05,
    // ascent 800, descent -200 and gap 100 become 40, -10 and a line advance of 55.
    ascent_ = static_cast<float>(ascent) * font_->scale;
    descent_ = static_cast<float>(descent) * font_->scale;
    lineAdvance_ = static_cast<float>(ascent - descent + lineGap) * font_->scale;

    Bake(BakedCodepoints());
    // Uses Find, not Glyph, because Glyph falls back to the very slot being set here.
    const int question = Find('?');
    if (question < 0) {
        throw std::runtime_error(
            fmt::format("Font {} has no '?' to stand for missing glyphs", fontFile.string()));
    }
    fallback_ = question;
}

// Makes the constructor's checks on the file in the same order but bakes nothing, and returns the
// reason instead of throwing; nullopt means that they passed.
std::optional<std::string> FontAtlas::ProblemWith(const std::filesystem::path& fontFile) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = FileSystem::ReadFile(fontFile);
    } catch (const std::filesystem::filesystem_error& error) {
        return "it cannot be read (" + error.code().message() + ")";
    }
    stbtt_fontinfo info{};
    const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || stbtt_InitFont(&info, bytes.data(), offset) == 0) {
        return "it is not a TrueType font";
    }
    if (stbtt_FindGlyphIndex(&info, '?') == 0) {
        return "it has no '?' to stand for missing glyphs";
    }
    return std::nullopt;
}

FontAtlas::~FontAtlas() = default;

int FontAtlas::margin() const {
    // A fifth of the em, at least 3: 48 pixels give 10, while 10 pixels would give 2 and are
    // raised to 3.
    return std::max(3, static_cast<int>(std::lround(emPixels_ * 0.2)));
}

float FontAtlas::distanceScale() const {
    return onEdge() / static_cast<float>(margin());
}

// Works in passes, because the texture size is known only after every glyph is rendered: render
// the fields, sort them by height, assign spots, then copy the texels and fill in the texture
// coordinates.
void FontAtlas::Bake(const std::vector<char32_t>& codepoints) {
    struct Bitmap {
        int glyph;
        int width;
        int height;
        std::vector<std::uint8_t> texels;
    };
    std::vector<Bitmap> bitmaps;
    // The field is 128 on the outline and falls to 0 across this padding: a margin of 10 gives a
    // step of 12.8 per pixel.
    const int pad = margin();
    // stb's distance step is in 0..255 units per pixel.
    const float step = 128.0f / static_cast<float>(pad);
    long long area = 0;
    int widest = 0;
    for (const char32_t codepoint : codepoints) {
        const int index = stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codepoint));
        // Index 0 is the font's missing glyph. Skipping it leaves the character unregistered, so
        // lookups turn to the fallback.
        if (index == 0) {
            continue;
        }
        FontGlyph glyph;
        glyph.codepoint = codepoint;
        glyph.index = index;
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&font_->info, index, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * font_->scale;

        int width = 0;
        int height = 0;
        int xOffset = 0;
        int yOffset = 0;
        unsigned char* field = stbtt_GetGlyphSDF(&font_->info, font_->scale, index, pad, 128, step, &width,
                                                 &height, &xOffset, &yOffset);
        // A blank such as the space yields no field but still gets a slot below, as its advance is
        // needed.
        if (field != nullptr && width > 0 && height > 0) {
            glyph.left = static_cast<float>(xOffset);
            glyph.right = static_cast<float>(xOffset + width);
            // stb's offset counts downwards from the baseline, and the glyph box counts upwards:
            // an offset of -30 with height 40 gives top 30 and bottom -10.
            glyph.top = static_cast<float>(-yOffset);
            glyph.bottom = static_cast<float>(-yOffset - height);
            // The current size is the slot this glyph takes when it is pushed further down, so
            // nothing may be added to glyphs_ in between.
            bitmaps.push_back(
                {static_cast<int>(glyphs_.size()), width, height,
                 std::vector<std::uint8_t>(field, field + static_cast<std::ptrdiff_t>(width) * height)});
            area += static_cast<long long>(width + 1) * (height + 1);
            widest = std::max(widest, width + 1);
        }
        // stb allocated the field, and its texels have been copied by now.
        if (field != nullptr) {
            stbtt_FreeSDF(field, nullptr);
        }
        const int slot = static_cast<int>(glyphs_.size());
        if (codepoint < 256) {
            latin1_[codepoint] = slot;
        } else {
            others_.emplace_back(codepoint, slot);
        }
        glyphs_.push_back(glyph);
    }
    // Find's binary search relies on this order.
    std::sort(others_.begin(), others_.end());

    // Shelves, tallest glyphs first; one empty texel between glyphs keeps filtering from bleeding.
    std::sort(bitmaps.begin(), bitmaps.end(),
              [](const Bitmap& a, const Bitmap& b) { return a.height > b.height; });
    // Aims for a square with a fifth more area than the glyphs, for space lost on the shelves: an
    // area of 100000 gives 346, rounded up to 512.
    width_ = NextPowerOfTwo(std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area) * 1.2))));
    struct Spot {
        int x;
        int y;
    };
    std::vector<Spot> spots(bitmaps.size());
    // Starting at 1 leaves an empty texel along the left and top borders too.
    int x = 1;
    int y = 1;
    int shelf = 0;
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        if (x + bitmaps[i].width + 1 > width_) {
            x = 1;
            // The next shelf starts below the tallest glyph of this one, plus the gap.
            y += shelf + 1;
            shelf = 0;
        }
        spots[i] = {x, y};
        x += bitmaps[i].width + 1;
        shelf = std::max(shelf, bitmaps[i].height);
    }
    height_ = NextPowerOfTwo(y + shelf + 1);
    // Zero is the field's value farthest outside an outline, so the gaps read as empty.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& bitmap = bitmaps[i];
        for (int row = 0; row < bitmap.height; ++row) {
            std::memcpy(
                &pixels_[static_cast<std::size_t>(spots[i].y + row) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(spots[i].x)],
                &bitmap.texels[static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width)],
                static_cast<std::size_t>(bitmap.width));
        }
        // Sorting reordered the bitmaps, so each one leads back to its glyph by the stored slot.
        FontGlyph& glyph = glyphs_[static_cast<std::size_t>(bitmap.glyph)];
        glyph.u0 = static_cast<float>(spots[i].x) / static_cast<float>(width_);
        glyph.u1 = static_cast<float>(spots[i].x + bitmap.width) / static_cast<float>(width_);
        glyph.v0 = static_cast<float>(spots[i].y) / static_cast<float>(height_);
        glyph.v1 = static_cast<float>(spots[i].y + bitmap.height) / static_cast<float>(height_);
    }
}

int FontAtlas::Find(char32_t codepoint) const {
    if (codepoint < 256) {
        return latin1_[codepoint];
    }
    // Paired with -1, the key sorts before any real slot of the same code point, so the search
    // lands on that entry if it exists.
    const auto found =
        std::lower_bound(others_.begin(), others_.end(), std::pair<char32_t, int>{codepoint, -1});
    return found != others_.end() && found->first == codepoint ? found->second : -1;
}

bool FontAtlas::HasGlyph(char32_t codepoint) const {
    return Find(codepoint) >= 0;
}

const FontGlyph& FontAtlas::Glyph(char32_t codepoint) const {
    const int slot = Find(codepoint);
    return glyphs_[static_cast<std::size_t>(slot >= 0 ? slot : fallback_)];
}

float FontAtlas::Kerning(const FontGlyph& left, const FontGlyph& right) const {
    // Font units become bake pixels here, the unit of Walk's pen. The order of the pair matters:
    // left comes first in the text.
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&font_->info, left.index, right.index)) *
           font_->scale;
}

Vector2 FontAtlas::Measure(std::string_view utf8, float fontSize, bool richText) const {
    float widest = 0.0f;
    int lines = 0;
    Walk(
        *this, utf8, richText, [](const FontGlyph&, float, int, Color, bool) {},
        [&](int, float width) {
            widest = std::max(widest, width);
            ++lines;
        });
    if (lines == 0) {
        return Vector2::zero();
    }
    // With ascent 40, descent -10 and line advance 55, two lines are 105 bake pixels high; baked
    // at 50 pixels and shown at size 25, that is 52.5.
    const float scale = fontSize / static_cast<float>(emPixels_);
    return Vector2{widest, ascent_ - descent_ + static_cast<float>(lines - 1) * lineAdvance_} * scale;
}

void FontAtlas::Layout(std::string_view utf8, bool richText, float lineAlign, TextLayout& layout) const {
    // Clearing keeps the vectors' capacity, so a layout that is used again need not allocate for
    // text of similar length.
    layout.glyphs.clear();
    layout.lineWidths.clear();
    // The line number rides in y until every line's width is known.
    Walk(
        *this, utf8, richText,
        [&](const FontGlyph& glyph, float pen, int line, Color color, bool tagged) {
            if (glyph.HasQuad()) {
                // Stores a pointer into the atlas's own glyphs, so the layout must not outlive the
                // atlas.
                layout.glyphs.push_back({&glyph, pen, static_cast<float>(line), color, tagged});
            }
        },
        [&](int, float width) { layout.lineWidths.push_back(width); });
    layout.lineCount = static_cast<int>(layout.lineWidths.size());
    if (layout.lineCount == 0) {
        layout.size = Vector2::zero();
        return;
    }
    const float widest = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    layout.size = {widest, ascent_ - descent_ + static_cast<float>(layout.lineCount - 1) * lineAdvance_};
    for (PlacedGlyph& placed : layout.glyphs) {
        const int line = static_cast<int>(placed.y);
        // Shares out the room left beside a shorter line: 0 keeps it left, 1 moves it right, and
        // 0.5 moves a 120 wide line by 40 in a block 200 wide.
        placed.x += (widest - layout.lineWidths[static_cast<std::size_t>(line)]) * lineAlign;
        // Replaces the line number with the baseline's height above the block's bottom. With size
        // 105, ascent 40 and advance 55, the two baselines lie at 65 and 10, leaving the descent
        // of 10 below the last.
        placed.y = layout.size.y - ascent_ - static_cast<float>(line) * lineAdvance_;
    }
}

}  // namespace Engine
