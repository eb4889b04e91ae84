/*
 * Checks a font atlas through its public calls: measuring, rich-text tags, UTF-8 decoding, line
 * alignment, glyph packing and load errors. The fixture's tests only read the shared atlas, so
 * they can run in any order. Drawn reduces a layout to its code points, which lets the tag and
 * decoding tests compare strings, while the colour and alignment tests read the TextLayout itself.
 * The load test stands outside the fixture and builds an atlas from each bad path.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.hpp"
#include "engine/render/FontAtlas.hpp"
#include "tests/support/TemporaryFolder.hpp"

using namespace Engine;

namespace {

const std::filesystem::path kFontFile =
    std::filesystem::path(PILLARHOP_SOURCE_CONTENT_DIR) / "fonts" / "Comfortaa-Bold.ttf";

// Baking takes a while: one atlas for the whole suite.
class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { atlas_ = std::make_unique<FontAtlas>(kFontFile); }
    static void TearDownTestSuite() { atlas_.reset(); }

    // Dereferences without a check, so call it only between SetUpTestSuite and TearDownTestSuite.
    static const FontAtlas& atlas() { return *atlas_; }

    // The code points a text lays out as, blanks left out.
    static std::u32string Drawn(std::string_view text, bool richText = true) {
        TextLayout layout;
        atlas().Layout(text, richText, 0.0f, layout);
        std::u32string drawn;
        for (const PlacedGlyph& placed : layout.glyphs) {
            // This is the code point of the placed glyph, not of the input, so a character the
            // atlas lacks shows up as '?'.
            drawn.push_back(placed.glyph->codepoint);
        }
        return drawn;
    }

private:
    static std::unique_ptr<FontAtlas> atlas_;
};

std::unique_ptr<FontAtlas> FontAtlasTest::atlas_;

TEST_F(FontAtlasTest, WiderTextsMeasureWider) {
    // The pair "a b" and "ab" shows that a blank takes up width although it places no glyph.
    const struct {
        const char* wide;
        const char* narrow;
    } cases[] = {{"WW", "ii"}, {"mmm", "mm"}, {"Score 10", "Score 1"}, {"a b", "ab"}, {"éé", "é"}};
    for (const auto& c : cases) {
        EXPECT_GT(atlas().Measure(c.wide, 48.0f).x, atlas().Measure(c.narrow, 48.0f).x)
            << c.wide << " vs " << c.narrow;
    }
}

TEST_F(FontAtlasTest, SizeScalesWithTheFontSizeAndLines) {
    const Vector2 small = atlas().Measure("Pillar", 24.0f);
    const Vector2 large = atlas().Measure("Pillar", 96.0f);
    EXPECT_NEAR(large.x, small.x * 4.0f, 1e-3f);
    EXPECT_NEAR(large.y, small.y * 4.0f, 1e-3f);
    // The em box is about as high as the font size.
    EXPECT_GT(small.y, 20.0f);
    EXPECT_LT(small.y, 40.0f);

    const Vector2 two = atlas().Measure("Pillar\nHop", 24.0f);
    // The box is as wide as its widest line, and "Hop" is narrower than "Pillar".
    EXPECT_FLOAT_EQ(two.x, small.x);
    // lineAdvance is in baked pixels, so it is scaled by font size over em size: an advance of 60
    // at an em of 48 would become 30 at size 24.
    EXPECT_NEAR(two.y - small.y, atlas().lineAdvance() * 24.0f / static_cast<float>(atlas().emPixels()),
                1e-3f);
    // Empty text has no height either; it does not count as one blank line.
    EXPECT_EQ(atlas().Measure("", 48.0f), Vector2::zero());
}

TEST_F(FontAtlasTest, TagsTakeNoRoomOnlyWithRichText) {
    const struct {
        const char* marked;
        const char* plain;
    } cases[] = {{"<color=#ff0000>Hop</color>", "Hop"},
                 {"<b>Hop</b>", "Hop"},
                 {"H<color=red>o</color>p<size=50>", "Hop"},
                 {"<color=#12345678>H</color>op", "Hop"}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(atlas().Measure(c.marked, 48.0f).x, atlas().Measure(c.plain, 48.0f).x) << c.marked;
        // With rich text off the tags are laid out as ordinary characters, so the marked text must
        // come out wider.
        EXPECT_GT(atlas().Measure(c.marked, 48.0f, false).x, atlas().Measure(c.plain, 48.0f).x) << c.marked;
        EXPECT_EQ(Drawn(c.marked), Drawn(c.plain)) << c.marked;
    }
    // A '<' that opens no tag is text.
    EXPECT_EQ(Drawn("a<b"), U"a<b");
    EXPECT_EQ(Drawn("a<>b"), U"a<>b");
    // The first '<' is followed by another '<' and stays text; the second one opens the tag <b>,
    // which vanishes.
    EXPECT_EQ(Drawn("<<b>x"), U"<x");
}

TEST_F(FontAtlasTest, FrenchTextLaysOutAsItsLetters) {
    const std::u32string expected = U"éèêàçùôîûëïÉÀÇÊÔœŒ…«»€’";
    for (const char32_t c : expected) {
        // Checked apart from the layout, so that a missing letter is reported by its code and not
        // just as a '?' in the string below.
        EXPECT_TRUE(atlas().HasGlyph(c)) << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(Drawn("éèêàçùôîûëïÉÀÇÊÔœŒ…«»€’"), expected);
    EXPECT_EQ(Drawn("Réessaie à côté"), U"Réessaieàcôté");
}

TEST_F(FontAtlasTest, MissingGlyphsAndBrokenBytesStandInAsQuestionMarks) {
    // A well-formed character the atlas lacks gives one '?' however many bytes it has, as the
    // four-byte emoji does. Malformed input gives one per rejected byte: two for the overlong
    // slash, three for the surrogate. The split literals keep the 'b' from being read as another
    // hex digit of the escape before it.
    const struct {
        const char* name;
        // A std::string, since the "nul" case needs its explicit length of 3; a plain C string
        // would end at the zero byte.
        std::string text;
        std::u32string drawn;
    } cases[] = {{"not in the atlas",
                  "a\xe6\x97\xa5"
                  "b",
                  U"a?b"},                             // 日
                 {"emoji", "\xf0\x9f\x98\x80", U"?"},  // 😀
                 {"stray continuation",
                  "a\x80"
                  "b",
                  U"a?b"},
                 {"invalid lead", "\xff", U"?"},
                 {"truncated", "a\xc3", U"a?"},
                 {"overlong slash", "\xc0\xaf", U"??"},
                 {"surrogate", "\xed\xa0\x80", U"???"},
                 {"nul", std::string("a\0b", 3), U"a?b"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Drawn(c.text), c.drawn) << c.name;
        EXPECT_GT(atlas().Measure(c.text, 48.0f).x, 0.0f) << c.name;
    }
    EXPECT_FALSE(atlas().HasGlyph(U'日'));
    // Glyph falls back to the '?' glyph for an unknown code point, so only HasGlyph tells whether
    // the character itself is there.
    EXPECT_EQ(atlas().Glyph(U'日').codepoint, U'?');
}

TEST_F(FontAtlasTest, ColourTagsColourWhatTheyEnclose) {
    TextLayout layout;
    // Colours nest: 'd' returns to red once the inner tag closes, and 'e' is untagged again. The
    // eight-digit form ends in the alpha, here 0x80, which is 128 of 255.
    atlas().Layout("a<color=#ff0000>b<color=#00ff0080>c</color>d</color>e", true, 0.0f, layout);
    ASSERT_EQ(layout.glyphs.size(), 5u);
    const struct {
        bool tagged;
        Color color;
    } expected[] = {{false, {}},
                    {true, {1, 0, 0, 1}},
                    {true, {0, 1, 0, 128.0f / 255.0f}},
                    {true, {1, 0, 0, 1}},
                    {false, {}}};
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        EXPECT_EQ(layout.glyphs[i].colorTagged, expected[i].tagged) << i;
        if (expected[i].tagged) {
            EXPECT_EQ(layout.glyphs[i].color, expected[i].color) << i;
        }
    }

    // Short forms double each digit, so the alpha 8 in #0f08 becomes 0x88, which is 136. Quotes
    // and capitals are accepted; bad digits, five digits or a missing value give no colour.
    const struct {
        const char* tag;
        bool tagged;
        Color color;
    } forms[] = {{"<color=#f00>", true, {1, 0, 0, 1}},
                 {"<color=#0f08>", true, {0, 1, 0, 136.0f / 255.0f}},
                 {"<color=\"#0000FF\">", true, {0, 0, 1, 1}},
                 {"<COLOR=White>", true, {1, 1, 1, 1}},
                 {"<color=#ggg>", false, {}},
                 {"<color=#12345>", false, {}},
                 {"<color>", false, {}},
                 {"<colour=#ff0000>", false, {}}};
    for (const auto& f : forms) {
        atlas().Layout(std::string(f.tag) + "x", true, 0.0f, layout);
        // One glyph means that even a tag with an unusable colour or an unknown name is dropped
        // from the text, and that Layout replaces the glyphs of the previous round.
        ASSERT_EQ(layout.glyphs.size(), 1u) << f.tag;
        EXPECT_EQ(layout.glyphs[0].colorTagged, f.tagged) << f.tag;
        if (f.tagged) {
            EXPECT_EQ(layout.glyphs[0].color, f.color) << f.tag;
        }
    }
}

TEST_F(FontAtlasTest, LinesStackDownAndShortOnesFollowTheAlignment) {
    TextLayout layout;
    const float lineAligns[] = {0.0f, 0.5f, 1.0f};
    for (const float align : lineAligns) {
        atlas().Layout("WWWW\ni", true, align, layout);
        ASSERT_EQ(layout.lineCount, 2);
        ASSERT_EQ(layout.glyphs.size(), 5u);
        const PlacedGlyph& first = layout.glyphs.front();
        const PlacedGlyph& last = layout.glyphs.back();
        // y grows upwards from the bottom of the box, so the first baseline lies one ascent below
        // the top and later lines have smaller values.
        EXPECT_FLOAT_EQ(first.y, layout.size.y - atlas().ascent());
        EXPECT_FLOAT_EQ(first.y - last.y, atlas().lineAdvance());
        EXPECT_FLOAT_EQ(layout.size.x, layout.lineWidths[0]);
        // The slack is the difference in line widths: with widths 100 and 10, an alignment of 0.5
        // starts the short line at 45.
        EXPECT_NEAR(last.x, (layout.lineWidths[0] - layout.lineWidths[1]) * align, 1e-3f) << align;
        // The last line's descenders stay inside the box.
        EXPECT_NEAR(last.y + atlas().descent(), 0.0f, 1e-3f);
    }
}

TEST_F(FontAtlasTest, GlyphsSitInsideTheAtlasWithoutOverlapping) {
    std::vector<const FontGlyph*> quads;
    for (char32_t c = 0x20; c <= 0xFF; ++c) {
        if (atlas().HasGlyph(c) && atlas().Glyph(c).HasQuad()) {
            quads.push_back(&atlas().Glyph(c));
        }
    }
    // Guards the loops below, which would pass without checking anything if the list were empty.
    ASSERT_GT(quads.size(), 150u);
    // Scales the 0 to 1 texture coordinates to texels, in the order left, v0, right, v1.
    const auto texels = [&](const FontGlyph& g) {
        const auto width = static_cast<float>(atlas().width());
        const auto height = static_cast<float>(atlas().height());
        return std::array<float, 4>{g.u0 * width, g.v0 * height, g.u1 * width, g.v1 * height};
    };
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const auto a = texels(*quads[i]);
        EXPECT_GE(a[0], 0.0f);
        EXPECT_GE(a[1], 0.0f);
        EXPECT_LE(a[2], static_cast<float>(atlas().width()));
        EXPECT_LE(a[3], static_cast<float>(atlas().height()));
        // The texture rectangle is as large as the quad it is drawn on.
        EXPECT_NEAR(a[2] - a[0], quads[i]->right - quads[i]->left, 1e-3f);
        EXPECT_NEAR(a[3] - a[1], quads[i]->top - quads[i]->bottom, 1e-3f);
        for (std::size_t j = i + 1; j < quads.size(); ++j) {
            const auto b = texels(*quads[j]);
            // Two rectangles are apart if one ends before the other starts on either axis.
            // Touching counts as apart: one may end at 10 where the next starts.
            const bool apart = a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
            EXPECT_TRUE(apart) << std::hex << static_cast<unsigned>(quads[i]->codepoint) << " overlaps "
                               << static_cast<unsigned>(quads[j]->codepoint);
        }
    }
    // The texels are a distance field: the outline runs through every glyph with a shape.
    const FontGlyph& o = atlas().Glyph('o');
    const auto box = texels(o);
    int inside = 0;
    int outside = 0;
    for (int y = static_cast<int>(box[1]); y < static_cast<int>(box[3]); ++y) {
        for (int x = static_cast<int>(box[0]); x < static_cast<int>(box[2]); ++x) {
            // Texels are single bytes stored row by row; dividing by 255 brings them to the scale
            // of onEdge.
            const float value = atlas().pixels()[static_cast<std::size_t>(y * atlas().width() + x)] / 255.0f;
            (value > FontAtlas::onEdge() ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 0);
    // The hole and the corners around the ring of an 'o' cover more texels than its stroke.
    EXPECT_GT(outside, inside);
}

TEST(FontAtlasFile, AMissingOrBrokenFileIsNamed) {
    const TestSupport::TemporaryFolder scratch("font");
    const auto& folder = scratch.path();
    const auto broken = folder / "broken.ttf";
    FileSystem::WriteFileAtomically(broken, std::vector<std::uint8_t>(64, 0x5a));
    const auto empty = folder / "empty.ttf";
    FileSystem::WriteFileAtomically(empty, {});
    // The last entry is the folder itself, a path that exists but is no font file.
    const std::filesystem::path paths[] = {folder / "missing.ttf", broken, empty, folder};
    for (const auto& path : paths) {
        try {
            FontAtlas atlas(path);
            // Reached only if the constructor returned. The failure does not end the loop, so the
            // remaining paths are still tried.
            ADD_FAILURE() << "read a font from " << path;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
}

}  // namespace
