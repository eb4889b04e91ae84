/*
 * Draws on-screen labels through TextOverlay into an offscreen framebuffer and judges the result
 * by where the coloured pixels lie. A test makes a ScreenLabel with MakeLabel, calls Draw to
 * clear, render and read the image back, then uses FindInk with a colour predicate to get the
 * count and bounding box of matching pixels. Comparing boxes between two draws checks placement,
 * size, accents and outline without stored reference pictures. The context and overlay are shared
 * by the suite, while the labels live in a Runtime made anew for each test.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/OffscreenGlContext.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/TextOverlay.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/TextLabel.hpp"

using namespace Engine;

namespace {

const std::filesystem::path kFontFile =
    std::filesystem::path(PILLARHOP_SOURCE_CONTENT_DIR) / "fonts" / "Comfortaa-Bold.ttf";
constexpr int kWidth = 270;
constexpr int kHeight = 480;  // half the reference height: font sizes come out halved

// The box around the pixels a predicate picks, image coordinates (y from the top).
struct Ink {
    // A box without ink has right before left, so its edges and centre mean nothing: check count
    // before using them.
    int count = 0;
    int left = 0, top = 0, right = -1, bottom = -1;

    // The + 1 takes in the full width of the last pixel: ink from column 10 to 12 covers 10 to 13
    // and has its centre at 11.5.
    float centreX() const { return 0.5f * static_cast<float>(left + right + 1); }
    float centreY() const { return 0.5f * static_cast<float>(top + bottom + 1); }
    int width() const { return right - left + 1; }
};

Ink FindInk(const Image& image, const std::function<bool(Color32)>& picked) {
    Ink ink;
    // Starting from the far edges lets the first matching pixel set left and top through std::min;
    // right and bottom start at -1 for the same reason.
    ink.left = image.width;
    ink.top = image.height;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (picked(image.PixelAt(x, y))) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

// For drawings on black: the threshold drops the faintest antialiased pixels, so boxes follow the
// visible letters.
bool Lit(Color32 c) {
    return c.r > 40 || c.g > 40 || c.b > 40;
}

// One context and one overlay (baking the font takes a while) for the suite, a fresh Runtime per test.
class TextOverlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        try {
            context_ = std::make_unique<OffscreenGlContext>(kWidth, kHeight);
            overlay_ = std::make_unique<TextOverlay>(kFontFile);
        } catch (const std::runtime_error& error) {
            // The reason is kept for the skip message. A failure in either constructor drops both
            // objects, so SetUp needs to test only the context.
            why_ = error.what();
            overlay_.reset();
            context_.reset();
        }
    }
    static void TearDownTestSuite() {
        // The overlay goes before the context, so that the context it was made with still exists
        // while it is destroyed.
        overlay_.reset();
        context_.reset();
    }

    void SetUp() override {
        if (context_ == nullptr) {
            GTEST_SKIP() << "no offscreen OpenGL context: " << why_;
        }
        runtime_ = std::make_unique<Runtime>();
    }
    void TearDown() override { runtime_.reset(); }

    static ScreenLabel& MakeLabel(const std::string& text, Vector2 anchor, float fontSize = 96.0f,
                                  Color color = Color::white()) {
        GameObject& object = GameObject::Create("Label");
        object.AddComponent<TextLabel>().SetText(text);
        ScreenLabel& label = object.AddComponent<ScreenLabel>();
        label.anchor = anchor;
        label.fontSize = fontSize;
        label.color = color;
        // A clear outline leaves only the letters themselves as ink; the outline test sets its own
        // colour.
        label.outlineColor = Color::clear();
        return label;
    }

    static Image Draw(const Viewport& viewport = {0, 0, kWidth, kHeight}, Color background = Color::black()) {
        context_->Bind();
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        overlay_->Render(viewport);
        // Each drawing doubles as a check that rendering raised no GL error.
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
        // The whole framebuffer is read even for a smaller viewport, so ink that strays outside it
        // is found.
        return ReadFramebuffer(0, 0, kWidth, kHeight);
    }

    static TextOverlay& overlay() { return *overlay_; }

private:
    static std::unique_ptr<OffscreenGlContext> context_;
    static std::unique_ptr<TextOverlay> overlay_;
    static std::string why_;
    std::unique_ptr<Runtime> runtime_;
};

std::unique_ptr<OffscreenGlContext> TextOverlayTest::context_;
std::unique_ptr<TextOverlay> TextOverlayTest::overlay_;
std::string TextOverlayTest::why_;

TEST_F(TextOverlayTest, ALabelsPixelsSurroundItsAnchorAndMoveWithIt) {
    ScreenLabel& label = MakeLabel("Hop", {0.5f, 0.5f});
    const Ink centred = FindInk(Draw(), Lit);
    ASSERT_GT(centred.count, 100);
    // Font size 96 on a 480-pixel viewport: 48 pixels; the ink sits within a tenth of that of the anchor.
    EXPECT_NEAR(centred.centreX(), 0.5f * kWidth, 4.8f);
    EXPECT_NEAR(centred.centreY(), 0.5f * kHeight, 4.8f);

    const Vector2 anchors[] = {{0.25f, 0.8f}, {0.7f, 0.1f}, {0.5f, 0.95f}};
    for (const Vector2 anchor : anchors) {
        label.anchor = anchor;
        const Ink moved = FindInk(Draw(), Lit);
        // The same text at the same size must keep its exact width; otherwise the centres compared
        // below would not measure a pure move.
        ASSERT_EQ(moved.width(), centred.width()) << anchor;
        // For the anchor (0.25, 0.8) the ink moves 0.25 * 270 = 67.5 columns to the left and 0.3 *
        // 480 = 144 rows up. The tolerance of 1 covers rounding to whole pixels.
        EXPECT_NEAR(moved.centreX() - centred.centreX(), (anchor.x - 0.5f) * kWidth, 1.0f) << anchor;
        // Image rows run down, the anchor's y up.
        EXPECT_NEAR(centred.centreY() - moved.centreY(), (anchor.y - 0.5f) * kHeight, 1.0f) << anchor;
    }
}

TEST_F(TextOverlayTest, ThePivotPicksTheCornerOfTheBoxOnTheAnchor) {
    ScreenLabel& label = MakeLabel("Hop", {0.5f, 0.5f});
    const float anchorX = 0.5f * kWidth;
    const float anchorRow = 0.5f * kHeight;
    // The pivot is the point of the text box that lands on the anchor, at column 135 and row 240.
    // With (0, 0) that is the bottom-left corner, so the ink lies to the right and above; (1, 1)
    // puts it to the left and below.
    const struct {
        Vector2 pivot;
        bool right;  // the ink lies right of the anchor
        bool above;
    } cases[] = {{{0, 0}, true, true}, {{1, 0}, false, true}, {{0, 1}, true, false}, {{1, 1}, false, false}};
    for (const auto& c : cases) {
        label.pivot = c.pivot;
        const Ink ink = FindInk(Draw(), Lit);
        ASSERT_GT(ink.count, 100) << c.pivot;
        if (c.right) {
            EXPECT_GE(ink.left, anchorX - 1) << c.pivot;
        } else {
            EXPECT_LE(ink.right, anchorX + 1) << c.pivot;
        }
        if (c.above) {
            EXPECT_LE(ink.bottom, anchorRow + 1) << c.pivot;
        } else {
            EXPECT_GE(ink.top, anchorRow - 1) << c.pivot;
        }
    }
}

TEST_F(TextOverlayTest, TheLabelsColourShows) {
    // Size 192 comes out 96 pixels high here, so the strokes are thick enough for many fully
    // covered pixels.
    ScreenLabel& label = MakeLabel("HH", {0.5f, 0.5f}, 192.0f);
    const struct {
        Color color;
        // Over black, the colour's alpha scales it: white at 0.5 gives 127.5, matched as 128
        // within the tolerance of 2.
        Color32 full;  // a pixel wholly inside a letter
    } cases[] = {{Color::red(), {255, 0, 0, 255}},
                 {Color::green(), {0, 255, 0, 255}},
                 {{0.2f, 0.4f, 1.0f}, {51, 102, 255, 255}},
                 {{1.0f, 1.0f, 1.0f, 0.5f}, {128, 128, 128, 255}}};
    for (const auto& c : cases) {
        label.color = c.color;
        const Image image = Draw();
        const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
        const Ink full = FindInk(image, [&](Color32 p) {
            return near(p.r, c.full.r) && near(p.g, c.full.g) && near(p.b, c.full.b);
        });
        EXPECT_GT(full.count, 400) << c.color;
        // Every lit pixel is a blend of that colour over black.
        const Ink foreign = FindInk(image, [&](Color32 p) {
            // Looks at the channels whose expected value is 0: for red text, a pixel with green or
            // blue above 2 counts as foreign.
            return (c.full.r == 0 && p.r > 2) || (c.full.g == 0 && p.g > 2) || (c.full.b == 0 && p.b > 2);
        });
        EXPECT_EQ(foreign.count, 0) << c.color;
    }
}

TEST_F(TextOverlayTest, ColourTagsColourTheirLetters) {
    MakeLabel("<color=#00ff00>HH</color>HH", {0.5f, 0.5f}, 128.0f);
    const Image image = Draw();
    const Ink all = FindInk(image, Lit);
    // The tag covers the first two of four equal letters, so the green ink must end left of the
    // middle of the text and the white must begin right of it.
    const Ink green = FindInk(image, [](Color32 p) { return p.g > 200 && p.r < 30 && p.b < 30; });
    const Ink white = FindInk(image, [](Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    ASSERT_GT(green.count, 100);
    ASSERT_GT(white.count, 100);
    EXPECT_LT(green.right, all.centreX());
    EXPECT_GT(white.left, all.centreX());
}

TEST_F(TextOverlayTest, NothingIsDrawnForALabelThatIsOff) {
    // The first row leaves the label on, which proves that this label does draw; the others each
    // take away one thing it needs.
    const struct {
        const char* name;
        std::function<void(ScreenLabel&)> turnOff;
        bool drawn;
    } cases[] = {
        {"left as it is", [](ScreenLabel&) {}, true},
        {"label disabled", [](ScreenLabel& l) { l.SetEnabled(false); }, false},
        {"object inactive", [](ScreenLabel& l) { l.gameObject().SetActive(false); }, false},
        {"parent inactive",
         [](ScreenLabel& l) {
             GameObject& parent = GameObject::Create("Parent");
             l.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         },
         false},
        {"text disabled", [](ScreenLabel& l) { l.GetComponent<TextLabel>()->SetEnabled(false); }, false},
        {"text removed", [](ScreenLabel& l) { DestroyImmediate(*l.GetComponent<TextLabel>()); }, false},
        {"text emptied", [](ScreenLabel& l) { l.GetComponent<TextLabel>()->SetText(""); }, false},
        {"only tags", [](ScreenLabel& l) { l.GetComponent<TextLabel>()->SetText("<color=red></color>"); },
         false},
        {"only spaces", [](ScreenLabel& l) { l.GetComponent<TextLabel>()->SetText("   "); }, false},
        {"size zero", [](ScreenLabel& l) { l.fontSize = 0.0f; }, false},
        {"destroyed", [](ScreenLabel& l) { DestroyImmediate(l.gameObject()); }, false},
    };
    for (const auto& c : cases) {
        ScreenLabel& label = MakeLabel("Hop", {0.5f, 0.5f});
        c.turnOff(label);
        const Ink ink = FindInk(Draw(), Lit);
        EXPECT_EQ(ink.count > 0, c.drawn) << c.name;
        // Labels from earlier rows that were merely switched off still exist, so the count also
        // shows that they stay off. Text without visible letters must not cost a draw call either.
        EXPECT_EQ(overlay().drawCalls(), c.drawn ? 1 : 0) << c.name;
        if (c.drawn) {
            // The drawn label has to go, or its ink would spoil the rows that follow. Only this
            // case touches label again, because the last row has already destroyed its object.
            DestroyImmediate(label.gameObject());
        }
    }
}

TEST_F(TextOverlayTest, FrenchAccentsDrawAboveAndBelowTheirLetters) {
    ScreenLabel& label = MakeLabel("E", {0.5f, 0.5f});
    TextLabel& text = *label.GetComponent<TextLabel>();
    // Each pair is drawn by the same label, so the two ink boxes can be compared edge by edge.
    const struct {
        const char* plain;
        const char* accented;
        bool above;  // the accent over the letter, else under it
    } cases[] = {{"E", "É", true}, {"a", "à", true},  {"o", "ô", true}, {"A", "À", true},
                 {"e", "ë", true}, {"c", "ç", false}, {"C", "Ç", false}};
    for (const auto& c : cases) {
        text.SetText(c.plain);
        const Ink plain = FindInk(Draw(), Lit);
        text.SetText(c.accented);
        const Ink accented = FindInk(Draw(), Lit);
        ASSERT_GT(plain.count, 0) << c.plain;
        // The box (and so the baseline) stays put: the accent adds ink on one side only.
        if (c.above) {
            // Rows count down from the top, so a smaller top is higher. The accent has to add more
            // than 3 pixels there while the bottom edge stays within 1.
            EXPECT_LT(accented.top, plain.top - 3) << c.accented;
            EXPECT_NEAR(accented.bottom, plain.bottom, 1) << c.accented;
        } else {
            EXPECT_GT(accented.bottom, plain.bottom + 3) << c.accented;
            EXPECT_NEAR(accented.top, plain.top, 1) << c.accented;
        }
    }
    // A whole phrase, with an ellipsis that lies outside the Latin-1 range of the accented letters
    // tested above.
    text.SetText("Réessaie… Ça y est !");
    EXPECT_GT(FindInk(Draw(), Lit).count, 500);
}

TEST_F(TextOverlayTest, TheOutlineDarkensAroundTheTextAndDropsBelowIt) {
    ScreenLabel& label = MakeLabel("Hop", {0.5f, 0.5f}, 128.0f);
    // On mid grey, about 128, both sides can be seen: a black outline falls below 110 and white
    // text reaches 254 or more. On black the outline would be lost.
    const Color grey{0.5f, 0.5f, 0.5f};
    const auto dark = [](Color32 p) { return p.r < 110; };
    // Only wholly covered pixels: the outline darkens the text's antialiased rim, as it should.
    const auto bright = [](Color32 p) { return p.r >= 254; };

    const Image plain = Draw({0, 0, kWidth, kHeight}, grey);
    // With the clear outline nothing is darker than the grey, so dark pixels in the second drawing
    // come from the outline.
    EXPECT_EQ(FindInk(plain, dark).count, 0);

    label.outlineColor = {0, 0, 0, 1};
    const Image outlined = Draw({0, 0, kWidth, kHeight}, grey);
    const Ink text = FindInk(outlined, bright);
    const Ink shadow = FindInk(outlined, dark);
    ASSERT_GT(shadow.count, 100);
    // The outline must lie under the letters: as many fully white pixels remain as without it.
    EXPECT_EQ(text.count, FindInk(plain, bright).count);
    EXPECT_LT(shadow.left, text.left);
    EXPECT_GT(shadow.right, text.right);
    EXPECT_LT(shadow.top, text.top);
    // The outline reaches further below the text than above it, which is the drop.
    EXPECT_GT(shadow.bottom - text.bottom, text.top - shadow.top);
}

TEST_F(TextOverlayTest, SizeFollowsTheViewportHeightAndTextStaysInside) {
    MakeLabel("Hop", {0.5f, 0.5f});
    const Ink whole = FindInk(Draw(), Lit);
    const struct {
        Viewport viewport;
        // The viewport's height over the 480 of the full drawing: 240 / 480 = 0.5 and 320 / 480 =
        // 2/3.
        float scale;
    } cases[] = {{{135, 240, 135, 240}, 0.5f}, {{0, 0, 135, 240}, 0.5f}, {{45, 80, 180, 320}, 2.0f / 3.0f}};
    for (const auto& c : cases) {
        const Ink ink = FindInk(Draw(c.viewport), Lit);
        // A viewport's y counts from the bottom and image rows from the top. For the last case the
        // top row is 480 - (80 + 320) = 80.
        const int rowTop = kHeight - (c.viewport.y + c.viewport.height);
        EXPECT_NEAR(ink.width(), static_cast<float>(whole.width()) * c.scale, 2.0f)
            << c.viewport.x << ',' << c.viewport.y;
        EXPECT_GE(ink.left, c.viewport.x);
        EXPECT_LT(ink.right, c.viewport.x + c.viewport.width);
        EXPECT_GE(ink.top, rowTop);
        EXPECT_LT(ink.bottom, rowTop + c.viewport.height);
        // The label's anchor is relative to the viewport: 0.5 in the last case is column 45 + 90 =
        // 135.
        EXPECT_NEAR(ink.centreX(),
                    static_cast<float>(c.viewport.x) + 0.5f * static_cast<float>(c.viewport.width), 3.0f);
    }
}

TEST_F(TextOverlayTest, ChangedTextIsLaidOutAgain) {
    ScreenLabel& label = MakeLabel("1", {0.5f, 0.5f});
    TextLabel& text = *label.GetComponent<TextLabel>();
    const Ink one = FindInk(Draw(), Lit);
    text.SetText("1000");
    const Ink thousand = FindInk(Draw(), Lit);
    // Four characters against one; a layout kept from the earlier text would still have the old
    // width.
    EXPECT_GT(thousand.width(), 3 * one.width());
    text.SetText("<color=#ff0000>1</color>");
    const Image image = Draw();
    // The tags take no room, so the tagged 1 is exactly as wide as the plain one, and the next
    // check finds nothing but red in it.
    EXPECT_EQ(FindInk(image, Lit).width(), one.width());
    EXPECT_EQ(FindInk(image, [](Color32 p) { return p.g > 2 || p.b > 2; }).count, 0);
    text.SetRichText(false);
    // The string is unchanged; only the flag differs. The tags are now shown as text, 24
    // characters in place of one, so this change too has to trigger a new layout.
    EXPECT_GT(FindInk(Draw(), Lit).width(), thousand.width());
}

TEST_F(TextOverlayTest, EachShownLabelTakesOneDrawCallAndLaterOnesLieOnTop) {
    MakeLabel("Score", {0.5f, 0.8f});
    MakeLabel("Score", {0.5f, 0.5f}, 96.0f, Color::red());
    // Disabled, so it must not add to the count of two below.
    MakeLabel("Coins", {0.5f, 0.2f}).SetEnabled(false);
    Draw();
    EXPECT_EQ(overlay().drawCalls(), 2);

    // Two labels in the same place: the one enabled later covers the other.
    MakeLabel("HH", {0.5f, 0.35f}, 128.0f, Color::green());
    MakeLabel("HH", {0.5f, 0.35f}, 128.0f, Color::blue());
    const Image image = Draw();
    // The two labels from the start and the two new ones; a hidden label still takes its own call.
    EXPECT_EQ(overlay().drawCalls(), 4);
    const Ink blue = FindInk(image, [](Color32 p) { return p.b > 200 && p.g < 30; });
    const Ink green = FindInk(image, [](Color32 p) { return p.g > 200 && p.r < 30 && p.b < 30; });
    EXPECT_GT(blue.count, 400);
    // Same letters, size and place, so the blue covers the green fully, antialiased rims included,
    // as far as the thresholds can tell.
    EXPECT_EQ(green.count, 0);
}

TEST_F(TextOverlayTest, ACanvasGroupAboveFadesTheLabel) {
    GameObject& panel = GameObject::Create("Panel");
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    ScreenLabel& label = MakeLabel("HH", {0.5f, 0.5f}, 192.0f);
    // The group sits on the parent object, so its alpha has to reach the label through the
    // hierarchy.
    label.transform().SetParent(&panel.transform());
    const struct {
        float alpha;
        // The white text over black shows the group's alpha directly: 0.5 * 255 = 127.5 and 0.25 *
        // 255 = 63.75, matched within 2.
        int expected;
    } cases[] = {{1.0f, 255}, {0.5f, 128}, {0.25f, 64}};
    for (const auto& c : cases) {
        group.SetAlpha(c.alpha);
        const Image image = Draw();
        const Ink full = FindInk(image, [&](Color32 p) { return std::abs(p.r - c.expected) <= 2; });
        // Antialiased rims can only be dimmer than a full pixel, so anything brighter would be
        // text that escaped the fade.
        const Ink brighter = FindInk(image, [&](Color32 p) { return p.r > c.expected + 2; });
        EXPECT_GT(full.count, 400) << c.alpha;
        EXPECT_EQ(brighter.count, 0) << c.alpha;
    }
}

// A plain TEST, without the suite's context. The constructor has to throw, and the message must
// contain the path.
TEST(TextOverlayFont, AMissingFontFileIsNamed) {
    const std::filesystem::path missing = "/nonexistent/fonts/Missing.ttf";
    try {
        TextOverlay overlay(missing);
        ADD_FAILURE() << "made an overlay without a font";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
    }
}

// A label anchored in the world stands where the main camera sees its object, however the camera
// and the object have moved since; nothing is drawn for a point behind the camera or without one.
TEST_F(TextOverlayTest, AWorldAnchoredLabelStandsWhereTheCameraSeesItsObject) {
    GameObject& cameraObject = GameObject::Create("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    // Matches the framebuffer's shape, so that the viewport point predicted by the camera falls on
    // the same column as the drawn label.
    camera.aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
    ScreenLabel& label = MakeLabel("Hop", {0.5f, 0.5f});
    label.anchoredInWorld = true;
    const struct {
        Vector3 camera;
        Vector3 label;
    } cases[] = {{{0, 0, -20}, {0, 0, 0}},
                 {{0, 0, -20}, {4, -6, 0}},
                 {{3, 2, -20}, {4, -6, 0}},
                 {{-5, 0, -30}, {0, 8, 2}}};
    for (const auto& c : cases) {
        cameraObject.transform().SetPosition(c.camera);
        label.transform().SetPosition(c.label);
        // The expected place comes from the camera's own projection. Its y runs up, hence the 1 -
        // seen.y when it is turned into an image row.
        const Vector3 seen = camera.WorldToViewportPoint(c.label);
        const Ink ink = FindInk(Draw(), Lit);
        ASSERT_GT(ink.count, 100) << c.camera << c.label;
        EXPECT_NEAR(ink.centreX(), seen.x * kWidth, 4.8f) << c.camera << c.label;
        EXPECT_NEAR(ink.centreY(), (1.0f - seen.y) * kHeight, 4.8f) << c.camera << c.label;
    }

    // The last case left the camera at z = -30 looking along +z, so z = -40 is behind it.
    // Projecting such a point without a check could still give a place on the screen.
    label.transform().SetPosition({0, 0, -40});
    EXPECT_EQ(FindInk(Draw(), Lit).count, 0) << "behind the camera";
    // Back in front of the camera, so that the empty picture after disabling it can only come from
    // having no camera.
    label.transform().SetPosition({0, 0, 0});
    camera.SetEnabled(false);
    EXPECT_EQ(FindInk(Draw(), Lit).count, 0) << "no camera";
    // The label returns to its anchor on the screen and draws again with the camera still
    // disabled.
    label.anchoredInWorld = false;
    EXPECT_GT(FindInk(Draw(), Lit).count, 100) << "a screen label needs no camera";
}

}  // namespace
