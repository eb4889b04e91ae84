/*
 * Draws small scenes through the renderer and compares single pixels, read back from the
 * framebuffer, with colours worked out by hand. A test sets the lights or sky in RenderSettings,
 * makes a camera and meshes, calls Draw, then asks PixelAt for the pixel where a world point
 * lands. Expected colours are floats turned into bytes by ToColor32 and compared by Near with a
 * small tolerance. Materials are passed by pointer and edited between draws, so they have to
 * outlive the last Draw that uses them.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Sprite.hpp"
#include "tests/engine/render/GlRenderFixture.hpp"

using namespace Engine;
using GlRenderSupport::Near;
using GlRenderSupport::ToColor32;

namespace {

// The ambient that lights a face with a level normal at exactly 1 (the ambient is 0.8 of itself
// from the side), with the sun off: a face seen head-on then shows its colour as authored.
void LightFlat() {
    // With the sun black, only the ambient is left: 0.8 * 1.25 = 1, so a material colour of 0.4
    // comes out as 0.4. Exact colour comparisons depend on this.
    RenderSettings::SetSunColor(Color::black());
    RenderSettings::SetAmbientLight({1.25f, 1.25f, 1.25f, 1.0f});
}

void LightOff() {
    RenderSettings::SetSunColor(Color::black());
    RenderSettings::SetAmbientLight(Color::black());
}

// The sky's colour on the pixel row y from the top, as the gradient runs over h rows.
Color SkyAt(const Material& sky, int y, int h) {
    // Row 0 is the top, so the row is flipped, and 0.5 samples the pixel's centre. For h = 64, row
    // 63 gives 0.5 / 64 = 0.008, nearly sky.color, and row 0 gives 63.5 / 64 = 0.992, nearly
    // skyTopColor.
    const float up = (static_cast<float>(h - 1 - y) + 0.5f) / static_cast<float>(h);
    return Color::LerpUnclamped(sky.color, sky.skyTopColor, up);
}

class GlRenderScene : public GlRenderSupport::GlRenderTest {
protected:
    GlRenderScene() : GlRenderTest(64, 64) {}
};

struct PoseCase {
    const char* name;
    Vector3 position;
    Vector3 eulerAngles;
    bool orthographic;
    // Where the box stands, in the camera's viewport (x, y) and distance (z).
    Vector3 boxAt;
};

TEST_F(GlRenderScene, ABoxShowsAtItsProjectedPlaceOverTheSky) {
    const PoseCase poses[] = {
        {"straight", {0, 0, 0}, {0, 0, 0}, false, {0.5f, 0.5f, 8.0f}},
        {"pitched and turned", {3, 12, -40}, {6, 20, 0}, false, {0.3f, 0.7f, 14.0f}},
        {"orthographic", {0, 2, -10}, {10, -15, 0}, true, {0.7f, 0.35f, 12.0f}},
    };
    Material sky;
    sky.isSky = true;
    sky.color = {1.0f, 0.6f, 0.2f, 1.0f};
    sky.skyTopColor = {0.1f, 0.3f, 0.9f, 1.0f};
    Material red;
    red.color = Color::red();
    for (const PoseCase& pose : poses) {
        SCOPED_TRACE(pose.name);
        // Made inside the loop, so each pose sets up its own sky, camera and box.
        Runtime runtime;
        RenderSettings::SetSkybox(&sky);
        Camera& camera = MakeCamera(pose.position, pose.eulerAngles);
        camera.orthographic = pose.orthographic;
        camera.orthographicSize = 4.0f;
        // The place is given in viewport terms and turned into a world point by the camera, which
        // therefore needs its pose and projection set before this line.
        const Vector3 centre = camera.ViewportToWorldPoint(pose.boxAt);
        MeshRenderer& box = MakeMesh(MeshShape::Box, centre, {1.2f, 1.2f, 1.2f}, &red);
        // Turned with the camera, the box shows its front face squarely. Its half width is 0.6, so
        // the point 1.6 to the right, used below, is one unit past the edge.
        box.transform().SetRotation(camera.transform().rotation());

        const Image image = Draw();
        const Color32 middle = PixelAt(image, camera, centre);
        // The default sun and ambient are in use here, so the exact shade is not fixed; the limits
        // only demand a clearly red pixel.
        EXPECT_GT(middle.r, 150) << GlRenderSupport::Describe(middle);
        EXPECT_LT(middle.g, 60) << GlRenderSupport::Describe(middle);
        EXPECT_LT(middle.b, 60) << GlRenderSupport::Describe(middle);
        // A unit beside the box's edge it is sky again (whose green is above 0.3 everywhere).
        const Color32 beside = PixelAt(image, camera, centre + camera.transform().right() * 1.6f);
        // The lowest green in the gradient is 0.3, or about 76 of 255, while the red box must stay
        // below 60.
        EXPECT_GT(beside.g, 70) << GlRenderSupport::Describe(beside);
        EXPECT_TRUE(Near(image.PixelAt(0, 63), ToColor32(SkyAt(sky, 63, 64)), 2));
        EXPECT_TRUE(Near(image.PixelAt(63, 0), ToColor32(SkyAt(sky, 0, 64)), 2));
    }
}

TEST_F(GlRenderScene, NearerSurfacesHideFartherOnesWhicheverJoinedFirst) {
    Material red;
    red.color = Color::red();
    Material blue;
    blue.color = Color::blue();
    // Both creation orders must give the same picture, which shows that depth and not drawing
    // order decides what is seen.
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near first" : "far first");
        Runtime runtime;
        LightFlat();
        Camera& camera = MakeCamera();
        const Vector3 near{0, 0, 6};
        if (nearFirst) {
            MakeMesh(MeshShape::Sphere, near, Vector3::one(), &red);
            MakeMesh(MeshShape::Box, {0, 0, 9}, {4, 4, 4}, &blue);
        } else {
            MakeMesh(MeshShape::Box, {0, 0, 9}, {4, 4, 4}, &blue);
            MakeMesh(MeshShape::Sphere, near, Vector3::one(), &red);
        }
        const Image image = Draw();
        EXPECT_TRUE(Near(PixelAt(image, camera, near), {255, 0, 0, 255}, 3));
        // This point is beside the sphere, whose radius is 0.5. Behind it stands the box's front
        // face, at z = 9 - 2 = 7 and reaching from -2 to 2 in x.
        EXPECT_TRUE(Near(PixelAt(image, camera, {1.2f, 0, 6}), {0, 0, 255, 255}, 3));
    }
}

TEST_F(GlRenderScene, ChangingTheSharedMaterialChangesThePixel) {
    LightFlat();
    Camera& camera = MakeCamera();
    Material first;
    first.color = {0.2f, 0.4f, 0.8f, 1.0f};
    Material second;
    second.color = {0.9f, 0.7f, 0.1f, 1.0f};
    MeshRenderer& box = MakeMesh(MeshShape::Box, {0, 0, 5}, Vector3::one(), &first);
    // The box has side 1 and its centre at z = 5, so the face towards the camera is at 5 - 0.5 =
    // 4.5.
    const Vector3 face{0, 0, 4.5f};

    EXPECT_TRUE(Near(PixelAt(Draw(), camera, face), ToColor32(first.color), 3));
    // Shared: editing the material shows at once.
    first.color = {0.1f, 0.8f, 0.3f, 1.0f};
    // Neither the box nor the renderer is told of the edit; the next Draw has to pick up the new
    // colour from the material itself.
    EXPECT_TRUE(Near(PixelAt(Draw(), camera, face), ToColor32(first.color), 3));
    box.SetSharedMaterial(&second);
    EXPECT_TRUE(Near(PixelAt(Draw(), camera, face), ToColor32(second.color), 3));
    // The first of several materials is the one drawn.
    box.SetSharedMaterials({&first, &second});
    EXPECT_TRUE(Near(PixelAt(Draw(), camera, face), ToColor32(first.color), 3));
}

TEST_F(GlRenderScene, EmissionGlowsInTheDarkAndAnUnlitSurfaceIsBlack) {
    struct EmissionCase {
        Color emission;
        Color32 expected;
    };
    // Bytes are the emission times 255, rounded: 0.5 gives 128, 0.25 gives 64 and 0.6 gives 153.
    // The black row shows that the white material adds nothing without light.
    const EmissionCase cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, {255, 128, 0, 255}},
        {{0.25f, 0.0f, 0.6f, 1.0f}, {64, 0, 153, 255}},
        {Color::black(), {0, 0, 0, 255}},
    };
    LightOff();
    RenderSettings::SetBackgroundColor(Color::black());
    Camera& camera = MakeCamera();
    Material glow;
    glow.color = Color::white();
    // Scaled by 2, the sphere has radius 1, so its nearest point is at z = 4 - 1 = 3, where the
    // pixel is read.
    MakeMesh(MeshShape::Sphere, {0, 0, 4}, {2, 2, 2}, &glow);
    for (const EmissionCase& c : cases) {
        glow.emission = c.emission;
        EXPECT_TRUE(Near(PixelAt(Draw(), camera, {0, 0, 3}), c.expected, 3));
    }
}

TEST_F(GlRenderScene, TheSunLightsTheFacesTurnedTowardsItAndWrapsSoftlyRoundTheSide) {
    // A white box face-on, the sun alone: full light from behind the camera, the soft half
    // (wrapped diffuse: ((0 + 1) / 2)^2 = 0.25 of linear light) from straight above, none from
    // behind the box. A back face drawn instead of the front one would read the opposite.
    struct SunCase {
        Vector3 direction;
        float linearLight;
    };
    // A direction is the way the light travels: (0, 0, 1) goes away from the camera and straight
    // into the face at z = 4.
    const SunCase cases[] = {{{0, 0, 1}, 1.0f}, {{0, -1, 0}, 0.25f}, {{0, 0, -1}, 0.0f}};
    RenderSettings::SetAmbientLight(Color::black());
    RenderSettings::SetSunColor(Color::white());
    Camera& camera = MakeCamera();
    Material white;
    MakeMesh(MeshShape::Box, {0, 0, 5}, {2, 2, 2}, &white);
    for (const SunCase& c : cases) {
        RenderSettings::SetSunDirection(c.direction);
        // The lighting is worked out in linear light but the pixel holds a gamma-encoded value, so
        // 0.25 shows as 0.25^(1/2.2) = 0.53, about 136 of 255.
        const float shown = std::pow(c.linearLight, 1.0f / 2.2f);
        EXPECT_TRUE(Near(PixelAt(Draw(), camera, {0, 0, 4}), ToColor32({shown, shown, shown, 1.0f}), 3))
            << c.direction;
    }
}

TEST_F(GlRenderScene, AMaterialTextureShowsUprightOnTheFaceTowardsTheCamera) {
    // Quadrants: red top-left, green top-right, blue bottom-left, yellow bottom-right.
    WritePicture("sprites/quadrants.png", 4, 4, [](int x, int y) -> Color32 {
        if (y < 2) {
            return x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255};
        }
        return x < 2 ? Color32{0, 0, 255, 255} : Color32{255, 255, 0, 255};
    });
    Sprite picture;
    picture.file = "sprites/quadrants.png";
    Material textured;
    textured.texture = &picture;
    // The tint halves blue and leaves red and green alone: the blue quadrant must read 128, while
    // the other three, which have no blue, keep their colours.
    textured.color = {1.0f, 1.0f, 0.5f, 1.0f};
    LightFlat();
    Camera& camera = MakeCamera();
    MakeMesh(MeshShape::Box, {0, 0, 5}, {2, 2, 2}, &textured);
    const Image image = Draw();
    // The face spans -1 to 1 in x and y, so points at 0.5 either way are the middles of the
    // quadrants, far from the seams where neighbouring colours could mix.
    EXPECT_TRUE(Near(PixelAt(image, camera, {-0.5f, 0.5f, 4}), {255, 0, 0, 255}, 3));
    EXPECT_TRUE(Near(PixelAt(image, camera, {0.5f, 0.5f, 4}), {0, 255, 0, 255}, 3));
    EXPECT_TRUE(Near(PixelAt(image, camera, {-0.5f, -0.5f, 4}), {0, 0, 128, 255}, 3));
    EXPECT_TRUE(Near(PixelAt(image, camera, {0.5f, -0.5f, 4}), {255, 255, 0, 255}, 3));
}

TEST_F(GlRenderScene, StatsCountTheLastFramesDrawCallsAndTrianglesSkippingWhatIsOutOfView) {
    Material sky;
    sky.isSky = true;
    RenderSettings::SetSkybox(&sky);
    MakeCamera();
    Material grey;
    MakeMesh(MeshShape::Box, {0, 0, 5}, Vector3::one(), &grey);
    MakeMesh(MeshShape::Sphere, {0.5f, 0, 7}, Vector3::one(), &grey);
    // This box is behind the camera and the next one far off to the side; neither may be counted
    // in the first frame.
    MakeMesh(MeshShape::Box, {0, 0, -5}, Vector3::one(), &grey);
    MakeMesh(MeshShape::Box, {300, 0, 5}, Vector3::one(), &grey);
    // Three indices make a triangle, so the expected counts follow the mesh builder if its shapes
    // change.
    const int box = static_cast<int>(MeshBuilder::Box().indices.size() / 3);
    const int sphere = static_cast<int>(MeshBuilder::Sphere().indices.size() / 3);

    Draw();
    // Box, sphere and sky make three calls. The sky adds a single triangle, hence the + 1 below.
    EXPECT_EQ(renderer_->stats().drawCalls, 3);
    EXPECT_EQ(renderer_->stats().triangles, box + sphere + 1);
    // Turned round, the camera sees only the box that was behind it.
    Camera::main()->transform().SetEulerAngles({0, 180, 0});
    Draw();
    EXPECT_EQ(renderer_->stats().drawCalls, 2);
    EXPECT_EQ(renderer_->stats().triangles, box + 1);
}

TEST_F(GlRenderScene, OnlyTheViewportIsDrawn) {
    RenderSettings::SetBackgroundColor({0.2f, 0.6f, 0.4f, 1.0f});
    MakeCamera().aspect = 0.5f;
    // Magenta fills the whole framebuffer first, so a pixel the renderer leaves alone can be told
    // from one it painted.
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The viewport covers columns 16 to 47. Columns 8 and 56 lie on either side and must stay
    // magenta with no tolerance, while column 32 takes the background colour.
    renderer_->Render({16, 0, 32, 64});
    const Image image = ReadFramebuffer(0, 0, 64, 64);
    EXPECT_TRUE(Near(image.PixelAt(8, 32), {255, 0, 255, 255}, 0));
    EXPECT_TRUE(Near(image.PixelAt(56, 32), {255, 0, 255, 255}, 0));
    EXPECT_TRUE(Near(image.PixelAt(32, 32), ToColor32({0.2f, 0.6f, 0.4f, 1.0f}), 1));
}

// The tall 90 by 160 target spreads the gradient over more rows than columns, so mixing up the two
// sizes would show.
class GlRenderSky : public GlRenderSupport::GlRenderTest {
protected:
    GlRenderSky() : GlRenderTest(90, 160) {}
};

TEST_F(GlRenderSky, TheGradientRunsFromTheBottomColourToTheTopColourWithOrWithoutACamera) {
    Material sky;
    sky.isSky = true;
    sky.color = {0.95f, 0.75f, 0.55f, 1.0f};
    sky.skyTopColor = {0.15f, 0.35f, 0.75f, 1.0f};
    RenderSettings::SetSkybox(&sky);
    // The case without a camera has to run first, because the camera made in the second pass joins
    // the same scene and stays.
    for (const bool withCamera : {false, true}) {
        SCOPED_TRACE(withCamera ? "with a camera" : "without a camera");
        if (withCamera) {
            MakeCamera();
        }
        const Image image = Draw();
        // Three columns per row show that the colour changes only with height. Row 40 of 160 lies
        // at 119.5 / 160 = 0.747 of the way up, so its red is 0.95 - 0.8 * 0.747 = 0.35.
        for (const int row : {0, 40, 80, 120, 159}) {
            for (const int column : {0, 45, 89}) {
                EXPECT_TRUE(Near(image.PixelAt(column, row), ToColor32(SkyAt(sky, row, 160)), 2))
                    << "row " << row << " column " << column;
            }
        }
    }
}

TEST_F(GlRenderSky, WithoutASkyMaterialTheBackgroundIsFlat) {
    struct FlatCase {
        const char* name;
        bool skybox;
        Color expected;
    };
    // isSky is left unset on purpose. The white skyTopColor would brighten the top row if the
    // gradient were used anyway, which is why rows 0 and 159 are both read.
    Material plain;
    plain.color = {0.3f, 0.2f, 0.5f, 1.0f};
    plain.skyTopColor = Color::white();
    const FlatCase cases[] = {
        {"no skybox: the background colour", false, RenderSettings::kDefaultBackgroundColor},
        {"a skybox that is not a sky: its colour", true, plain.color},
    };
    MakeCamera();
    for (const FlatCase& c : cases) {
        SCOPED_TRACE(c.name);
        RenderSettings::SetSkybox(c.skybox ? &plain : nullptr);
        const Image image = Draw();
        EXPECT_TRUE(Near(image.PixelAt(45, 0), ToColor32(c.expected), 1));
        EXPECT_TRUE(Near(image.PixelAt(45, 159), ToColor32(c.expected), 1));
    }
}

}  // namespace
