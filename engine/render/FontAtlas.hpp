#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Vector2.hpp"

namespace Engine {

// One baked glyph. Lengths are bake pixels, y up, measured from the pen on the baseline.
struct FontGlyph {
    char32_t codepoint = 0;
    int index = 0;  // the font's own glyph number, for kerning
    float advance = 0.0f;
    // The quad around the glyph, its distance-field margin included; empty for blanks (space).
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    // Where the quad sits in the atlas, v counted from the atlas' first row.
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;

    bool HasQuad() const { return right > left; }
};

// A glyph placed in a text's box: pen position in bake pixels, the box spanning (0, 0) bottom-left
// to the layout's size. Glyphs inside <color=...> carry that colour; the others take the label's.
struct PlacedGlyph {
    const FontGlyph* glyph = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    Color color;
    bool colorTagged = false;
};

// The result of FontAtlas::Layout; kept and reused by its owner so laying out again does not allocate.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // only glyphs with a quad, in text order
    Vector2 size;                     // bake pixels
    int lineCount = 0;
    std::vector<float> lineWidths;
};

// A TrueType font baked once into a signed-distance-field atlas (one byte a texel): printable ASCII,
// the Latin-1 letters and signs, and the few others French text uses (œ, Œ, Ÿ, typographic quotes,
// dashes, the ellipsis, €). A distance field stays sharp when scaled up and lets the drawing add an
// outline or a soft shadow without baking again. Text is UTF-8; a '\n' starts a new line. With rich
// text on, <color=#rrggbb>, <color=#rrggbbaa> (and #rgb, #rgba, or a colour name) colour what they
// enclose up to </color>; every other <tag> takes no room and changes nothing, as RichText counts them.
class FontAtlas {
public:
    static constexpr int DefaultEmPixels = 48;

    // Throws std::runtime_error naming the file when it cannot be read or is not a TrueType font.
    explicit FontAtlas(const std::filesystem::path& fontFile, int emPixels = DefaultEmPixels);
    // Why the file cannot make an atlas, or nothing when it can; reads the font without baking it,
    // so content can be refused at load.
    static std::optional<std::string> ProblemWith(const std::filesystem::path& fontFile);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The em size the glyphs were baked at: a font size of emPixels draws them texel for texel.
    int emPixels() const { return emPixels_; }
    // Distance-field texels: value / 255 is onEdge() on the outline, rising by distanceScale() per bake
    // pixel inside the glyph and falling as much outside, down to 0 at margin() pixels out.
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    static constexpr float onEdge() { return 128.0f / 255.0f; }
    float distanceScale() const;
    int margin() const;

    // Vertical metrics in bake pixels: ascent above the baseline, descent below it (negative), and the
    // distance from one baseline to the next.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineAdvance() const { return lineAdvance_; }

    bool HasGlyph(char32_t codepoint) const;
    // The glyph for a code point; the '?' glyph for one the atlas lacks.
    const FontGlyph& Glyph(char32_t codepoint) const;
    const FontGlyph& FallbackGlyph() const { return glyphs_[static_cast<std::size_t>(fallback_)]; }
    // Extra advance between two glyphs (usually negative), bake pixels.
    float Kerning(const FontGlyph& left, const FontGlyph& right) const;

    // The box a text fills at a font size of fontSize pixels: its widest line by its lines' height. Empty
    // text is (0, 0).
    Vector2 Measure(std::string_view utf8, float fontSize, bool richText = true) const;
    // Places the glyphs of a text in its box at the bake size. lineAlign places the shorter lines:
    // 0 on the left, 0.5 centred, 1 on the right.
    void Layout(std::string_view utf8, bool richText, float lineAlign, TextLayout& layout) const;

private:
    struct FontFile;

    void Bake(const std::vector<char32_t>& codepoints);
    int Find(char32_t codepoint) const;

    int emPixels_;
    std::unique_ptr<FontFile> font_;
    std::vector<FontGlyph> glyphs_;
    // Glyph numbers in glyphs_ for code points below 256 (-1: none), then the others, sorted.
    std::vector<int> latin1_;
    std::vector<std::pair<char32_t, int>> others_;
    int fallback_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineAdvance_ = 0.0f;
};

}  // namespace Engine
