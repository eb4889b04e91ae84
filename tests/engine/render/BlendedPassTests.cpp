/*
 * Draws sprites, particles and trails through real GL into a small image and compares single
 * pixels with colours worked out by hand. A test writes any pictures it needs, builds a scene,
 * calls Draw and looks up the pixel under a world position as the camera sees it. Draw call and
 * triangle counts are then read from the renderer's statistics, which describe the last draw. A
 * second fixture builds broken shaders and checks the exception's message.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/render/GlProgram.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "tests/engine/render/GlRenderFixture.hpp"

using namespace Engine;
using GlRenderSupport::Near;
using GlRenderSupport::ToColor32;

namespace {

class GlRenderBlended : public GlRenderSupport::GlRenderTest {
protected:
    GlRenderBlended() : GlRenderTest(64, 64) {}

    void SetUp() override {
        GlRenderTest::SetUp();
        // A skip in the base set-up only returns from that function, so this one still runs on and
        // has to stop by itself before it touches anything more.
        if (IsSkipped()) {
            return;
        }
        // Over black a blended pixel is just the source colour times its alpha, which keeps the
        // expected values easy to work out.
        RenderSettings::SetBackgroundColor(Color::black());
    }

    SpriteRenderer& MakeSprite(Sprite& sprite, Vector3 position, Vector2 size) {
        GameObject& object = GameObject::Create("Tile");
        object.transform().SetPosition(position);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        // The renderer is given the address, so the caller's Sprite must outlive the draws.
        renderer.sprite = &sprite;
        renderer.size = size;
        return renderer;
    }

    // An orthographic camera whose view is exactly 2 x 2 units: a 2 x 2 sprite fills it.
    Camera& MakeFlatCamera() {
        Camera& camera = MakeCamera();
        camera.orthographic = true;
        // The size is half the view's height, so 2 units cover 64 pixels, 32 to a unit.
        camera.orthographicSize = 1.0f;
        return camera;
    }

    void WriteSolid(const char* file, Color32 color) {
        // Set before the picture is written, because the lambda reads it while filling the pixels.
        // It can do so without a capture only because the member is static.
        solid_ = color;
        WritePicture(file, 2, 2, [](int, int) { return solid_; });
    }

    // Shared by the whole class and overwritten by each WriteSolid call, so it holds the latest
    // colour only.
    static inline Color32 solid_;
};

// Quadrants: red top-left, green top-right, blue bottom-left, white at half alpha bottom-right.
Color32 Quadrant(int x, int y) {
    // Rows count from the top, so a picture shown upside down would swap red with blue. Each
    // quadrant is 2 x 2 pixels of the 4 x 4 picture.
    if (y < 2) {
        return x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255};
    }
    return x < 2 ? Color32{0, 0, 255, 255} : Color32{255, 255, 255, 128};
}

TEST_F(GlRenderBlended, ASpriteShowsItsPictureUprightTintedByItsColourAndMaterial) {
    struct TintCase {
        const char* name;
        Color color;
        Color material;
        // Top-left, top-right, bottom-left, bottom-right over black.
        Color32 expected[4];
    };
    // The picture, the sprite's colour and the material's colour multiply, and the resulting alpha
    // then blends over black. In the second case the red quadrant gives 255 * 0.5 = 128, green and
    // blue are wiped out by the red material, and the white one, already at alpha 128, gives 128 *
    // 0.5 = 64 in red.
    const TintCase cases[] = {
        {"untinted",
         Color::white(),
         Color::white(),
         {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}}},
        {"half-faded red", {1, 1, 1, 0.5f}, Color::red(), {{128, 0, 0}, {0, 0, 0}, {0, 0, 0}, {64, 0, 0}}},
    };
    WritePicture("sprites/quadrants.png", 4, 4, Quadrant);
    Sprite picture;
    picture.file = "sprites/quadrants.png";
    Material material;
    Camera& camera = MakeFlatCamera();
    SpriteRenderer& tile = MakeSprite(picture, {0, 0, 5}, {2, 2});
    // The tile refers to this material, so the colour changed in the loop below reaches the next
    // draw without assigning it again.
    tile.sharedMaterial = &material;
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.name);
        tile.color = c.color;
        material.color = c.material;
        const Image image = Draw();
        // The four samples sit at the middle of their quadrants, where neighbouring picture pixels
        // have the same colour, so filtering cannot mix two of them.
        EXPECT_TRUE(Near(PixelAt(image, camera, {-0.5f, 0.5f, 5}), c.expected[0], 3));
        EXPECT_TRUE(Near(PixelAt(image, camera, {0.5f, 0.5f, 5}), c.expected[1], 3));
        EXPECT_TRUE(Near(PixelAt(image, camera, {-0.5f, -0.5f, 5}), c.expected[2], 3));
        EXPECT_TRUE(Near(PixelAt(image, camera, {0.5f, -0.5f, 5}), c.expected[3], 3));
    }
}

TEST_F(GlRenderBlended, SpritesBlendBackToFrontAndHideBehindOpaqueMeshes) {
    WriteSolid("sprites/red.png", {255, 0, 0, 255});
    WriteSolid("sprites/blue.png", {0, 0, 255, 255});
    Sprite red;
    red.file = "sprites/red.png";
    Sprite blue;
    blue.file = "sprites/blue.png";
    Camera& camera = MakeFlatCamera();
    // The near one joins first; drawn in that order the blue would come out on top.
    MakeSprite(red, {0, 0, 4}, {2, 2}).color = {1, 1, 1, 0.5f};
    MakeSprite(blue, {0, 0, 8}, {2, 2}).color = {1, 1, 1, 0.5f};
    // Far to near: blue at half alpha leaves 128 blue, then red at half alpha adds 128 red and
    // halves the blue to 64. In joining order the result would be 64 red and 128 blue.
    EXPECT_TRUE(Near(PixelAt(Draw(), camera, {0.5f, 0, 0}), {128, 0, 64, 255}, 3));

    // A box between them hides the far one.
    Material white;
    white.color = Color::white();
    // With no light the white box comes out black. It covers the blue at this pixel, and the
    // nearer red then blends over black to 128.
    RenderSettings::SetSunColor(Color::black());
    RenderSettings::SetAmbientLight(Color::black());
    MakeMesh(MeshShape::Box, {0.5f, 0, 6}, Vector3::one(), &white);
    EXPECT_TRUE(Near(PixelAt(Draw(), camera, {0.5f, 0, 0}), {128, 0, 0, 255}, 3));
}

TEST_F(GlRenderBlended, AMissingPictureWarnsOnceAndDrawsNothing) {
    LogCapture log;
    Sprite missing;
    missing.file = "sprites/not-there.png";
    Camera& camera = MakeFlatCamera();
    MakeSprite(missing, {0, 0, 5}, {2, 2});
    // Three frames, so that a warning repeated on each draw would be counted. The tolerance of 0
    // means that not even a faint trace may appear.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(Near(PixelAt(Draw(), camera, {0, 0, 5}), {0, 0, 0, 255}, 0));
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "not-there.png"));
    // The sprite is left out altogether and not drawn as an invisible square.
    EXPECT_EQ(renderer_->stats().drawCalls, 0);
}

TEST_F(GlRenderBlended, AParticleBurstShowsItsColourAsSoftRoundSpotsInOneDrawCall) {
    Camera& camera = MakeCamera();
    GameObject& object = GameObject::Create("Burst");
    object.SetActive(false);
    ParticleSystem& burst = object.AddComponent<ParticleSystem>();
    burst.settings.burstCount = 3;
    // Without speed the three particles stay on one spot, so the sampled centre is known.
    burst.settings.startSpeed = 0.0f;
    burst.settings.startSize = 2.0f;
    burst.settings.startLifetime = 5.0f;
    burst.settings.startColor = {0.2f, 0.9f, 0.3f, 1.0f};
    object.SetActive(true);
    object.transform().SetPosition({0, 0, 6});
    burst.Play();
    runtime_.Step();

    const Image image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, camera, {0, 0, 6}), ToColor32(burst.settings.startColor), 3));
    // The square's corner lies outside the round spot.
    EXPECT_TRUE(Near(PixelAt(image, camera, {0.9f, 0.9f, 6}), {0, 0, 0, 255}, 1));
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    // Two triangles for each particle, 6 for the three, and still a single draw call.
    EXPECT_EQ(renderer_->stats().triangles, 2 * burst.particleCount());
}

TEST_F(GlRenderBlended, ATrailShowsAsARibbonInItsGradientsColour) {
    Camera& camera = MakeCamera();
    GameObject& object = GameObject::Create("Bird");
    object.SetActive(false);
    TrailRenderer& trail = object.AddComponent<TrailRenderer>();
    trail.time = 10.0f;
    trail.startWidth = 0.6f;
    trail.endWidth = 0.6f;
    const Color orange{1.0f, 0.55f, 0.1f, 1.0f};
    // Equal keys, like the equal widths above, make the result independent of age, so the sample
    // does not depend on which point lies near it.
    trail.color.keys = {{0.0f, orange}, {1.0f, orange}};
    object.SetActive(true);
    // Runs from x -2 to 2 in steps of 0.2 and passes the sampled x 0 at frame 10.
    for (int frame = 0; frame <= 20; ++frame) {
        object.transform().SetPosition({-2.0f + 0.2f * static_cast<float>(frame), 0, 6});
        runtime_.Step();
    }
    const Image image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, camera, {0, 0, 6}), ToColor32(orange), 3));
    // The ribbon reaches 0.3 to either side of its path, so 0.8 is well clear of it.
    EXPECT_TRUE(Near(PixelAt(image, camera, {0, 0.8f, 6}), {0, 0, 0, 255}, 1));
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    // Neighbouring points bound a segment of two triangles, so 21 points would make 40.
    EXPECT_EQ(renderer_->stats().triangles, 2 * (trail.positionCount() - 1));
}

// Nothing is drawn here; the fixture is wanted for its GL context, so a tiny image will do.
class GlRenderProgram : public GlRenderSupport::GlRenderTest {
protected:
    GlRenderProgram() : GlRenderTest(4, 4) {}
};

TEST_F(GlRenderProgram, ShadersThatFailToCompileOrLinkThrowWithGlsLog) {
    const char* vertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    struct BrokenCase {
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* stage;
    };
    // In the last case each shader is valid alone. The varying leaves the vertex stage as a vec2
    // and enters the fragment stage as a vec3, which only linking can notice.
    const BrokenCase cases[] = {
        {"undeclared", vertex, "#version 330 core\nout vec4 c;\nvoid main() { c = nothing; }\n", "fragment"},
        {"syntax", "#version 330 core\nvoid main( {\n", "#version 330 core\nvoid main() {}\n", "vertex"},
        {"mismatched varying",
         "#version 330 core\nout vec2 vShared;\nvoid main() { vShared = vec2(1.0); gl_Position = vec4(0.0); "
         "}\n",
         "#version 330 core\nin vec3 vShared;\nout vec4 c;\nvoid main() { c = vec4(vShared, 1.0); }\n",
         "link"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The constructor has to throw. If it returns, the next line records a failure but
            // lets the remaining cases run.
            GlProgram program(c.name, c.vertex, c.fragment);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            // The message must name both the program and the failing stage, and carry at least
            // three characters after its first colon and space.
            const std::string message = error.what();
            EXPECT_NE(message.find(c.name), std::string::npos) << message;
            EXPECT_NE(message.find(c.stage), std::string::npos) << message;
            // GL's log follows the colon.
            EXPECT_GT(message.size(), message.find(": ") + 4) << message;
        }
    }
    // The failed builds must not leave an error pending, or a later check would blame unrelated GL
    // calls.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
