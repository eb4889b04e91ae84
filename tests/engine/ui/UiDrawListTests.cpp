/*
 * Builds small canvases and inspects the draw list the UI system makes of them: quads, batches,
 * vertex positions, texture coordinates and colours. A quad takes four vertices in a row, so quad
 * n starts at vertex 4n; vertex 0 is its lower left corner and vertex 2 its upper right. A Runtime
 * must exist before the canvas is made, since the UI system is reached as the current one and not
 * passed around. The mask test also asks the same layout for raycast hits.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using namespace Engine;
using UiTestSupport::MakeCanvas;
using UiTestSupport::MakeElement;

namespace {

// The directory comes from a macro that has to be defined when this is compiled.
const std::filesystem::path kFontFile =
    std::filesystem::path(PILLARHOP_SOURCE_CONTENT_DIR) / "fonts" / "Comfortaa-Bold.ttf";

// What the current UI draws, without a font.
UiDrawList Draw() {
    UiDrawList list;
    UiSystem::Current().Build(list, nullptr);
    return list;
}

TEST(UiBatching, ImagesOnOneAtlasAreOneBatchWhateverLiesBetweenThem) {
    Runtime runtime;
    Sprite atlas;
    Sprite other;
    RectTransform& canvas = MakeCanvas();
    for (int i = 0; i < 12; ++i) {
        UiImage& image = UiTestSupport::AddImage(MakeElement("Icon" + std::to_string(i), canvas, {0.5f, 0.5f},
                                                             {static_cast<float>(i * 10), 0}, {50, 50}));
        // The icons read different parts of one texture, 16 texels apart, so icon 3 starts at
        // texel 48. What counts for batching is the texture, not the part of it.
        image.sprite = UiSprite::FromAtlas(atlas, 256, 256, static_cast<float>(i * 16), 0, 16, 16);
        // Flat panels in between do not break the batch.
        UiTestSupport::AddImage(
            MakeElement("Panel" + std::to_string(i), canvas, {0.5f, 0.5f}, {0, 0}, {20, 20}));
    }
    UiDrawList list;
    UiSystem::Current().Build(list, nullptr);
    EXPECT_EQ(list.quadCount(), 24);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, &atlas);

    // Alternating two atlases costs a batch at each change, in drawing order.
    for (int i = 0; i < 6; ++i) {
        UiImage& image = UiTestSupport::AddImage(
            MakeElement("Other" + std::to_string(i), canvas, {0.5f, 0.5f}, {0, 0}, {50, 50}));
        // The earlier quads end in a batch on atlas. The six new images go other, atlas, other,
        // atlas, other, atlas, so each one changes the texture: 1 + 6 = 7 batches.
        image.sprite = UiSprite::FromAtlas(i % 2 == 0 ? other : atlas, 256, 256, 0, 0, 16, 16);
    }
    UiSystem::Current().Build(list, nullptr);
    EXPECT_EQ(list.batches.size(), 7u);
    int quads = 0;
    for (const UiDrawList::Batch& batch : list.batches) {
        // Batches must lie end to end: each begins where the one before stopped, and the last ends
        // at the quad count. A gap would leave quads undrawn and an overlap would draw some twice.
        EXPECT_EQ(batch.firstQuad, quads);
        quads += batch.quadCount;
    }
    EXPECT_EQ(quads, list.quadCount());
}

TEST(UiBatching, TextJoinsTheSpriteBatchAndAHiddenGroupDrawsNothing) {
    Runtime runtime;
    FontAtlas font(kFontFile);
    Sprite atlas;
    RectTransform& canvas = MakeCanvas();
    RectTransform& panel = MakeElement("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {800, 800});
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    UiTestSupport::AddImage(MakeElement("Back", panel, {0.5f, 0.5f}, {0, 0}, {600, 600})).sprite =
        UiSprite::FromAtlas(atlas, 64, 64, 0, 0, 32, 32);
    RectTransform& labelRect = MakeElement("Score", panel, {0.5f, 0.5f}, {0, 0}, {600, 200});
    UiLabel& label = labelRect.gameObject().AddComponent<UiLabel>();
    label.label().SetText("Score <color=#ff0000>12</color>");
    UiTestSupport::AddImage(MakeElement("Front", panel, {0.5f, 0.5f}, {0, 0}, {100, 100})).sprite =
        UiSprite::FromAtlas(atlas, 64, 64, 32, 0, 32, 32);
    UiDrawList list;
    UiSystem::Current().Build(list, &font);
    // Front comes after the text in the hierarchy, yet nothing is split, because the text mode is
    // stored in the vertices and not in the batch.
    EXPECT_EQ(list.batches.size(), 1u);
    // The space and the colour tags give no quad. Back is quad 0, the glyphs are quads 1 to 7 and
    // Front is quad 8, so the vertex read below, 4 + 5 * 4 = 24, starts quad 6, the digit 1.
    EXPECT_EQ(list.quadCount(), 2 + 7);  // two images, seven glyphs with a quad
    // The tagged digits keep their colour; the rest take the label's.
    const UiDrawList::Vertex& digit = list.vertices[4 + 5 * 4];
    EXPECT_EQ(digit.color[0], 255);
    EXPECT_EQ(digit.color[1], 0);
    EXPECT_EQ(digit.mode, UiDrawList::Text);

    group.SetAlpha(0.5f);
    UiSystem::Current().Build(list, &font);
    // Vertex 0 belongs to Back, a child of the group, so the group's alpha reaches what lies below
    // it. Half of 255 is 127.5, rounded up to 128.
    EXPECT_EQ(list.vertices[0].color[3], 128);
    group.SetAlpha(0.0f);
    UiSystem::Current().Build(list, &font);
    // The list is reused from the build before, so zero quads also shows that Build drops the old
    // contents.
    EXPECT_EQ(list.quadCount(), 0);
    EXPECT_TRUE(list.batches.empty());
}

TEST(UiImage, NineSliceKeepsItsBordersAndStretchesTheMiddle) {
    Runtime runtime;
    Sprite atlas;
    RectTransform& canvas = MakeCanvas();
    UiImage& image =
        UiTestSupport::AddImage(MakeElement("Frame", canvas, {0, 0}, {100, 100}, {400, 200}, {0, 0}));
    image.type = UiImage::Type::Sliced;
    image.sprite = UiSprite::FromAtlas(atlas, 100, 100, 0, 0, 40, 40);
    image.sprite.borderLeft = image.sprite.borderRight = 10;
    image.sprite.borderBottom = image.sprite.borderTop = 15;
    // The frame covers x 100 to 500 and y 100 to 300. Taking the borders off leaves a middle of x
    // 110 to 490 and y 115 to 285, which is quad 4 of 0 to 8.
    const UiDrawList list = Draw();
    ASSERT_EQ(list.quadCount(), 9);
    // The lower-left corner: 10 x 15 units, sampling the sprite's 10 x 15 corner texels.
    const UiDrawList::Vertex* corner = &list.vertices[0];
    EXPECT_FLOAT_EQ(corner[0].x, 100);
    EXPECT_FLOAT_EQ(corner[2].x, 110);
    EXPECT_FLOAT_EQ(corner[2].y, 115);
    // The atlas place is given from the top while v grows upwards, so the sprite's lower edge is
    // at 1 - 40 / 100 = 0.6, and a border of 15 texels ends at 0.75.
    EXPECT_FLOAT_EQ(corner[2].u, 0.10f);
    EXPECT_FLOAT_EQ(corner[2].v, 0.75f);  // 40 texels from the top of a 100-texel atlas, plus 15
    // The middle stretches to the rest.
    const UiDrawList::Vertex* middle = &list.vertices[4 * 4];
    EXPECT_FLOAT_EQ(middle[0].x, 110);
    EXPECT_FLOAT_EQ(middle[2].x, 490);
    EXPECT_FLOAT_EQ(middle[2].y, 285);

    // Too small for its borders: they shrink in proportion and the middle goes.
    image.rectTransform().SetSizeDelta({10, 15});
    const UiDrawList small = Draw();
    // The borders ask for 20 x 30 units and get 10 x 15, so they are halved to 5 and 7.5. Nothing
    // is left between them, and just the four corners are drawn, the first ending at x = 100 + 5.
    EXPECT_EQ(small.quadCount(), 4);
    EXPECT_FLOAT_EQ(small.vertices[2].x, 105);
}

struct FillCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    UiImage::FillMethod method;
    int origin;
    float amount;
    int quads;
    // Not looked at when quads is 0.
    float minX, maxX;  // of all the quads' points
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, ShowsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    UiImage& image = UiTestSupport::AddImage(MakeElement("Bar", canvas, {0, 0}, {0, 0}, {200, 100}, {0, 0}));
    image.type = UiImage::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.SetFillAmount(c.amount);
    const UiDrawList list = Draw();
    ASSERT_EQ(list.quadCount(), c.quads);
    // An empty fill has no vertices, so the extremes below would keep their starting values.
    if (c.quads == 0) {
        return;
    }
    float minX = 1e9f;
    float maxX = -1e9f;
    for (const UiDrawList::Vertex& vertex : list.vertices) {
        minX = std::min(minX, vertex.x);
        maxX = std::max(maxX, vertex.x);
        // The bar starts at x = 0 and is 200 wide, so the uncut texture has u = x / 200. A fill
        // cut at x = 50 must end at u = 0.25; a squeezed texture would end at 1.
        EXPECT_FLOAT_EQ(vertex.u, vertex.x / 200.0f) << "the texture stays where it is, only cut";
    }
    EXPECT_NEAR(minX, c.minX, 0.01f);
    EXPECT_NEAR(maxX, c.maxX, 0.01f);
}

// Radial fills take one quad for each quarter turn begun: an eighth and a quarter need one, a half
// two, a full turn four. Origin 0 starts at the top and origin 3 at the left, so a quarter from
// the left covers the upper left, x 0 to 100.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFill,
    ::testing::Values(
        FillCase{"horizontal_from_left", UiImage::FillMethod::Horizontal, 0, 0.25f, 1, 0, 50},
        FillCase{"horizontal_from_right", UiImage::FillMethod::Horizontal, 1, 0.25f, 1, 150, 200},
        FillCase{"horizontal_empty", UiImage::FillMethod::Horizontal, 0, 0.0f, 0, 0, 0},
        // From the top, clockwise: an eighth reaches the top-right corner.
        FillCase{"radial_eighth", UiImage::FillMethod::Radial360, 0, 0.125f, 1, 100, 200},
        FillCase{"radial_quarter", UiImage::FillMethod::Radial360, 0, 0.25f, 1, 100, 200},
        FillCase{"radial_half", UiImage::FillMethod::Radial360, 0, 0.5f, 2, 100, 200},
        FillCase{"radial_full", UiImage::FillMethod::Radial360, 0, 1.0f, 4, 0, 200},
        FillCase{"radial_from_left_quarter", UiImage::FillMethod::Radial360, 3, 0.25f, 1, 0, 100}),
    [](const ::testing::TestParamInfo<FillCase>& test) { return std::string(test.param.name); });

}  // namespace

namespace {

TEST(UiRectMask, CutsWhatLiesBelowToItsRectAndHitsOnlyInsideIt) {
    Runtime runtime;
    Sprite atlas;
    RectTransform& canvas = MakeCanvas();
    RectTransform& window = MakeElement("Window", canvas, {0, 0}, {100, 100}, {200, 200}, {0, 0});
    // The window covers 100 to 300 both ways and has no image, so it adds no quad itself. Half
    // spans x 200 to 400 and is cut at 300, where u is (300 - 200) / 200 = 0.5.
    window.gameObject().AddComponent<RectMask>();
    // Half inside (its right half sticks out), and one wholly outside.
    UiImage& half =
        UiTestSupport::AddImage(MakeElement("Half", window, {0, 0}, {100, 0}, {200, 100}, {0, 0}));
    half.sprite = UiSprite::FromAtlas(atlas, 100, 100, 0, 0, 100, 100);
    UiTestSupport::AddImage(MakeElement("Outside", window, {0, 0}, {300, 0}, {100, 100}, {0, 0}));
    UiDrawList list = Draw();
    ASSERT_EQ(list.quadCount(), 1);
    EXPECT_FLOAT_EQ(list.vertices[0].x, 200);
    EXPECT_FLOAT_EQ(list.vertices[1].x, 300);
    EXPECT_FLOAT_EQ(list.vertices[1].u, 0.5f) << "the texture is cut with the quad";
    EXPECT_FLOAT_EQ(list.vertices[2].y, 200);

    UiSystem& ui = UiSystem::Current();
    EXPECT_EQ(ui.Raycast({250, 150}), 2);  // canvas, window, then Half
    // The point lies in Half's own rect, which reaches x = 400, so it is the mask that refuses it.
    EXPECT_EQ(ui.Raycast({350, 150}), -1) << "outside the mask nothing below it is hit";
}

}  // namespace
