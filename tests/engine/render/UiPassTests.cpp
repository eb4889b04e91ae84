#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/OffscreenGlContext.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/UiPass.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/support/TemporaryFolder.hpp"

using namespace Engine;

namespace {

const std::filesystem::path kFontFile =
    std::filesystem::path(PILLARHOP_SOURCE_CONTENT_DIR) / "fonts" / "Comfortaa-Bold.ttf";
constexpr int kWidth = 270;
constexpr int kHeight = 480;  // a quarter of the reference canvas: 4 canvas units a pixel

RectTransform& Element(const char* name, Transform& parent, Vector2 min, Vector2 size) {
    RectTransform& rect = RectTransform::Of(GameObject::Create(name, &parent));
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(min);
    rect.SetSizeDelta(size);
    return rect;
}

// A test atlas of two 2 x 2-texel pieces side by side: green on the left, blue on the right.
void WriteAtlas(const std::filesystem::path& file) {
    Image atlas;
    atlas.width = 4;
    atlas.height = 2;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            atlas.rgba.insert(atlas.rgba.end(), {0, static_cast<std::uint8_t>(left ? 255 : 0),
                                                 static_cast<std::uint8_t>(left ? 0 : 255), 255});
        }
    }
    WritePng(atlas, file);
}

TEST(UiPassGl, DrawsTheCanvasInOneCallAndWritesAPicture) {
    std::unique_ptr<OffscreenGlContext> context;
    try {
        context = std::make_unique<OffscreenGlContext>(kWidth, kHeight);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context here: " << error.what();
    }
    TestSupport::TemporaryFolder content("uipass");
    WriteAtlas(content.path() / "atlas.png");
    Sprite atlas;
    atlas.file = "atlas.png";
    FontAtlas font(kFontFile);
    Runtime runtime;
    Screen::Report(kWidth, kHeight, {kWidth, kHeight, 60});

    Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    Transform& root = canvas.transform();
    UiImage& back = Element("Back", root, {0, 0}, {1080, 1920}).gameObject().AddComponent<UiImage>();
    back.color = Color{0.2f, 0.2f, 0.2f, 1.0f};
    // Bottom-left quarter green, bottom-right blue, from the two pieces of the atlas.
    Element("Green", root, {0, 0}, {540, 480}).gameObject().AddComponent<UiImage>().sprite =
        UiSprite::FromAtlas(atlas, 4, 2, 0, 0, 2, 2);
    Element("Blue", root, {540, 0}, {540, 480}).gameObject().AddComponent<UiImage>().sprite =
        UiSprite::FromAtlas(atlas, 4, 2, 2, 0, 2, 2);
    // A red bar half filled from the left across the top.
    UiImage& bar = Element("Bar", root, {0, 1600}, {1080, 200}).gameObject().AddComponent<UiImage>();
    bar.color = Color::red();
    bar.type = UiImage::Type::Filled;
    bar.SetFillAmount(0.5f);
    // A dial 70 % round, clockwise from the top: all but the upper-left part.
    UiImage& dial = Element("Dial", root, {680, 1200}, {400, 400}).gameObject().AddComponent<UiImage>();
    dial.color = Color::white();
    dial.type = UiImage::Type::Filled;
    dial.fillMethod = UiImage::FillMethod::Radial360;
    dial.SetFillAmount(0.7f);
    RectTransform& title = Element("Title", root, {0, 900}, {1080, 300});
    UiLabel& label = title.gameObject().AddComponent<UiLabel>();
    label.fontSize = 240;
    label.label().SetText("HOP");

    UiPass pass(content.path(), &font);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    pass.Render({0, 0, kWidth, kHeight});
    ASSERT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    EXPECT_EQ(pass.drawCalls(), 1) << "flat quads and text join the atlas' batch";
    // What GL drew is exactly what a headless run lays out and counts.
    UiDrawList headless;
    UiSystem::Current().Build(headless, &font);
    ASSERT_EQ(headless.vertices.size(), pass.drawList().vertices.size());
    for (std::size_t i = 0; i < headless.vertices.size(); ++i) {
        EXPECT_EQ(headless.vertices[i].x, pass.drawList().vertices[i].x);
        EXPECT_EQ(headless.vertices[i].y, pass.drawList().vertices[i].y);
    }
    EXPECT_EQ(headless.batches.size(), static_cast<std::size_t>(pass.drawCalls()));
    const Image picture = ReadFramebuffer(0, 0, kWidth, kHeight);
    if (const char* keep = std::getenv("PILLARHOP_KEEP_PICTURES")) {
        WritePng(picture, std::filesystem::path(keep) / "ui-pass.png");
    }
    // Image rows run down: canvas y = 1920 - 4 * row.
    EXPECT_EQ(picture.PixelAt(60, 440), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(picture.PixelAt(200, 440), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(picture.PixelAt(60, 30).r, 255);
    EXPECT_EQ(picture.PixelAt(200, 30).r, 51) << "the fill stops halfway";
    EXPECT_EQ(picture.PixelAt(135, 300).g, 51);
    // The dial's quarters, 100 canvas units (25 pixels) in from its corners.
    EXPECT_EQ(picture.PixelAt(245, 105).r, 255) << "upper right";
    EXPECT_EQ(picture.PixelAt(245, 175).r, 255) << "lower right";
    EXPECT_EQ(picture.PixelAt(195, 175).r, 255) << "lower left";
    EXPECT_EQ(picture.PixelAt(195, 105).r, 51) << "upper left, past 70 %";
    // The text is white ink around the middle of its box.
    int white = 0;
    for (int y = 185; y < 250; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            white += picture.PixelAt(x, y).r > 200 && picture.PixelAt(x, y).b > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 300);
}

}  // namespace
