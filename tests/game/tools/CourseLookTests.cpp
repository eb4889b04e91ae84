#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/OffscreenGlContext.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/GameView.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/content/GameContent.hpp"
#include "game/level/CollectibleManager.hpp"
#include "game/level/EnvironmentLoader.hpp"
#include "game/model/CameraSettings.hpp"
#include "game/model/CourseTemplateSettings.hpp"
#include "game/model/EnvironmentLoaderSettings.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/model/PlayerSceneSettings.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

using Engine::Vector3;

constexpr int Width = 540;
constexpr int Height = 960;

std::string Describe(Engine::Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

float Luminance(Engine::Color32 c) {
    return 0.2126f * static_cast<float>(c.r) + 0.7152f * static_cast<float>(c.g) +
           0.0722f * static_cast<float>(c.b);
}

// RGB distance in bytes, 0 to 441.
float Distance(Engine::Color32 pixel, Engine::Color colour) {
    const float r = pixel.r - colour.r * 255.0f;
    const float g = pixel.g - colour.g * 255.0f;
    const float b = pixel.b - colour.b * 255.0f;
    return std::sqrt(r * r + g * g + b * b);
}

float Distance(Engine::Color32 a, Engine::Color32 b) {
    return Distance(a, Engine::Color(b.r / 255.0f, b.g / 255.0f, b.b / 255.0f));
}

// A Story match in a world, drawn whole through the offscreen context as a player sees it, with the
// shipped content: the world's own colours, its backdrop, the match camera.
class CourseLook : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        try {
            context_ = std::make_unique<Engine::OffscreenGlContext>(Width, Height);
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << "no offscreen OpenGL context: " << error.what();
        }
        SessionOptions options;
        options.match = MatchRequest{GameType::Story, GetParam(), 0};
        options.seed = 11;
        game_ = std::make_unique<GameHarness>(options);
        view_ = std::make_unique<Engine::GameView>(game_->session().contentFolder(),
                                                   game_->session().content().screenFont().file);
        ASSERT_TRUE(game_->StepUntilEvent("Match Started", 600));
        game_->Step(90);
    }

    Engine::Image Draw() {
        view_->Draw(Width, Height, {0, 0, Width, Height});
        return Engine::ReadFramebuffer(0, 0, Width, Height);
    }

    // The pixel where the main camera shows that world point (the image's y runs from the top).
    static Engine::Color32 PixelAt(const Engine::Image& image, Vector3 world) {
        const Vector3 viewport = Engine::Camera::main()->WorldToViewportPoint(world);
        const int x = std::clamp(static_cast<int>(viewport.x * Width), 0, Width - 1);
        const int y = std::clamp(static_cast<int>((1.0f - viewport.y) * Height), 0, Height - 1);
        return image.PixelAt(x, y);
    }

    static bool InView(Vector3 world, float margin) {
        const Vector3 viewport = Engine::Camera::main()->WorldToViewportPoint(world);
        return viewport.x > margin && viewport.x < 1.0f - margin && viewport.y > margin &&
               viewport.y < 1.0f - margin;
    }

    Engine::LogCapture quiet_;
    std::unique_ptr<Engine::OffscreenGlContext> context_;
    std::unique_ptr<GameHarness> game_;
    std::unique_ptr<Engine::GameView> view_;
};

// The pillar ahead of the bird, seen from the front: its lit top, a lighter cap slab with a dark
// groove under it, a highlight along the bevelled top edge, a faint grain on the face, all in the
// world's pillar colour and set off from the backdrop beside it.
TEST_P(CourseLook, APillarHasALitTopACapABevelAndASurface) {
    const Engine::GameObject* pillar = Engine::GameObject::Find("Pillar 1");
    ASSERT_NE(pillar, nullptr);
    const Engine::Transform& shape = pillar->transform();
    const float top = shape.position().y + 0.5f * shape.localScale().y;
    const float front = shape.position().z - 0.5f * shape.localScale().z;
    const float x = shape.position().x;
    const auto onFront = [&](float below) { return Vector3{x, top - below, front}; };
    ASSERT_TRUE(InView(onFront(3.0f), 0.05f)) << "the next pillar should be in view";

    const Engine::Image image = Draw();
    const Engine::Color colour = pillar->GetComponent<Engine::MeshRenderer>()->sharedMaterial()->color;
    const Engine::Color32 topFace = PixelAt(image, {x, top, front + 0.3f * shape.localScale().z});
    const Engine::Color32 bevel = PixelAt(image, onFront(0.05f));
    const Engine::Color32 slab = PixelAt(image, onFront(0.35f));
    const Engine::Color32 groove = PixelAt(image, onFront(0.67f));
    const Engine::Color32 face = PixelAt(image, onFront(2.0f));
    SCOPED_TRACE(::testing::Message()
                 << "top " << Luminance(topFace) << " bevel " << Luminance(bevel) << " slab "
                 << Luminance(slab) << " groove " << Luminance(groove) << " face " << Luminance(face));

    EXPECT_LT(Distance(face, colour), 90.0f) << "the face is drawn in the world's pillar colour";
    EXPECT_GT(Luminance(topFace), 1.1f * Luminance(face)) << "the top is lit";
    EXPECT_LT(Luminance(groove), 0.85f * std::min(Luminance(slab), Luminance(face)))
        << "a shadowed groove under the cap";
    EXPECT_GT(Luminance(slab), Luminance(face)) << "the cap slab is lighter than the column";
    EXPECT_GT(Luminance(bevel), 1.05f * Luminance(slab)) << "the top edge's bevel catches the light";

    // The grain: along a row of the face the colour varies a little, never a lot.
    float darkest = 255.0f;
    float lightest = 0.0f;
    for (int step = -8; step <= 8; ++step) {
        const float along = static_cast<float>(step) * 0.04f * shape.localScale().x;
        const float lum = Luminance(PixelAt(image, {x + along, top - 4.0f, front}));
        darkest = std::min(darkest, lum);
        lightest = std::max(lightest, lum);
    }
    EXPECT_GT(lightest - darkest, 0.03f * lightest) << "a surface, not a flat fill";
    EXPECT_LT(lightest - darkest, 0.25f * lightest) << "a subtle one";

    // The outline against the backdrop: each vertical edge's bevel beside what lies just outside it.
    for (const float edge : {-0.5f, 0.5f}) {
        const float side = x + edge * shape.localScale().x;
        const float outwards = edge < 0.0f ? -1.0f : 1.0f;
        const Engine::Color32 outline = PixelAt(image, {side - outwards * 0.05f, top - 1.0f, front});
        const Engine::Color32 beyond = PixelAt(image, {side + outwards * 1.0f, top - 1.0f, front});
        EXPECT_GT(Distance(outline, beyond), 40.0f)
            << "edge " << edge << ": " << Describe(outline) << " against " << Describe(beyond);
    }
}

// The coin waiting ahead, caught facing the camera: its rim and its sunk field differ, the star's
// facets take the light differently (relief, not a flat disc), and it is drawn in the world's coin
// colour, not the sky's.
TEST_P(CourseLook, ACoinIsARimmedDiscWithAStarInRelief) {
    const CollectibleManager* coin = nullptr;
    for (int index = 0; index < 8 && coin == nullptr; ++index) {
        const Engine::GameObject* object = Engine::GameObject::Find("Collectible " + std::to_string(index));
        if (object != nullptr && object->activeInHierarchy() &&
            InView(object->transform().position(), 0.08f)) {
            coin = object->GetComponent<CollectibleManager>();
        }
    }
    ASSERT_NE(coin, nullptr) << "a coin should wait in view";
    // Facing the camera within 15 degrees, one way or the other.
    const auto facing = [&] {
        return std::fabs(std::cos(coin->TurnAngle() * Engine::Mathf::Deg2Rad)) > 0.966f;
    };
    ASSERT_TRUE(game_->StepUntil(facing, 240)) << "the coin never turned to face the camera";

    const Engine::Image image = Draw();
    const Engine::Transform& body = coin->ownRenderer->transform();
    const Vector3 toCamera = Engine::Camera::main()->transform().position() - body.position();
    // The face towards the camera, in the coin mesh's own units (faces at y = -0.5 and 0.5).
    const float side = Vector3::Dot(body.up(), toCamera) > 0.0f ? 1.0f : -1.0f;
    // Around the face: the star's points lie along -z (upwards on screen) and every 72 degrees.
    const auto at = [&](float radius, float degreesFromUp, float height) {
        const float a = degreesFromUp * Engine::Mathf::Deg2Rad;
        return body.TransformPoint({radius * std::sin(a), side * height, -radius * std::cos(a)});
    };
    // The rim's inner wall leans in towards the field: lit where it faces up (the coin's lower
    // side), shaded where it faces down, and either way unlike the flat field inside it.
    const float field = Luminance(PixelAt(image, at(0.24f, 36.0f, 0.3f)));
    const float lowerWall = Luminance(PixelAt(image, at(0.33f, 180.0f, 0.4f)));
    const float upperWall = Luminance(PixelAt(image, at(0.33f, 0.0f, 0.4f)));
    float facetLow = 255.0f;
    float facetHigh = 0.0f;
    for (int point = 0; point < 5; ++point) {
        const float facet =
            Luminance(PixelAt(image, at(0.16f, 72.0f * static_cast<float>(point) + 10.0f, 0.3f)));
        facetLow = std::min(facetLow, facet);
        facetHigh = std::max(facetHigh, facet);
    }
    const Engine::Color32 centre = PixelAt(image, at(0.0f, 0.0f, 0.3f));
    SCOPED_TRACE(::testing::Message() << "field " << field << " walls " << lowerWall << " and " << upperWall
                                      << " facets " << facetLow << " to " << facetHigh);
    EXPECT_GT(lowerWall - upperWall, 20.0f) << "the rim's wall catches the light from above";
    EXPECT_GT(std::max(std::fabs(lowerWall - field), std::fabs(upperWall - field)), 20.0f)
        << "the rim stands apart from the field";
    EXPECT_GT(facetHigh - facetLow, 25.0f) << "the star's facets face different ways";

    const Engine::Color gold = coin->ownRenderer->sharedMaterial()->color;
    const Engine::Color sky = Engine::RenderSettings::skybox()->color;
    EXPECT_LT(Distance(centre, gold), Distance(centre, sky)) << "a coin in the world's coin colour";
    EXPECT_GT(static_cast<int>(centre.r), static_cast<int>(centre.b) + 40) << "warm metal";
}

// Straight up a pillar at either side of the view: the same column of the picture at its top and
// far down its face (a pitched camera would lean them in towards the bottom).
TEST_P(CourseLook, PillarsAtTheSidesOfTheViewStandUpright) {
    const Engine::Camera& camera = *Engine::Camera::main();
    int checked = 0;
    for (int index = 0; index < 12; ++index) {
        const Engine::GameObject* pillar = Engine::GameObject::Find("Pillar " + std::to_string(index));
        if (pillar == nullptr || !pillar->activeInHierarchy()) {
            continue;
        }
        const Engine::Transform& shape = pillar->transform();
        const float top = shape.position().y + 0.5f * shape.localScale().y;
        const float front = shape.position().z - 0.5f * shape.localScale().z;
        for (const float edge : {-0.5f, 0.5f}) {
            const float x = shape.position().x + edge * shape.localScale().x;
            const Vector3 high = camera.WorldToViewportPoint({x, top, front});
            const Vector3 low = camera.WorldToViewportPoint({x, top - 12.0f, front});
            if (high.x < 0.0f || high.x > 1.0f || std::fabs(high.x - 0.5f) < 0.3f) {
                continue;
            }
            EXPECT_NEAR(low.x, high.x, 0.5f / Width) << pillar->name() << " edge " << edge;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "some pillar edge should stand near a side of the view";
}

// The HUD's top band (coin counter, level badges, progress bar) as laid out on the match's canvas,
// against the obstacles' ceiling seen through the match camera once it follows the bird: the
// ceiling stays under the band, and every authored obstacle rests under the ceiling, so only climbs
// are ever shortened.
TEST_P(CourseLook, NoObstacleRisesIntoTheHudBand) {
    const GameContent& content = game_->session().content();
    const CameraSettings& cameraSettings = content.cameraSettings();
    ASSERT_FALSE(cameraSettings.verticalDistanceEnabled) << "the band is fixed on the course only while "
                                                            "the camera keeps its height";
    float bandBottom = 1.0f;
    for (const char* name : {"CoinCounter", "ProgressBack", "CurrentLevelBadge", "NextLevelBadge"}) {
        Engine::GameObject* element = Engine::GameObject::Find(name);
        ASSERT_NE(element, nullptr) << name;
        Engine::RectTransform& rect = Engine::RectTransform::Of(*element);
        const Engine::RectTransform* root = &rect;
        while (root->parentRect() != nullptr) {
            root = root->parentRect();
        }
        ASSERT_GT(rect.worldRect().height, 0.0f) << name << " is laid out";
        bandBottom = std::min(bandBottom, rect.worldRect().y / root->worldRect().height);
    }
    ASSERT_GT(bandBottom, 0.7f) << "the band lies at the top";

    const Engine::Camera& camera = *Engine::Camera::main();
    const float ceiling = content.environmentLoaderSettings().obstacleCeiling;
    const float plane = content.courseTemplateSettings().coursePlaneZ;
    const float ceilingInView =
        camera.WorldToViewportPoint({camera.transform().position().x, ceiling, plane}).y;
    EXPECT_LE(ceilingInView, bandBottom) << "band from " << bandBottom;

    const EnvironmentLoader& loader =
        *Engine::GameObject::Find("Environment Loader")->GetComponent<EnvironmentLoader>();
    EXPECT_EQ(loader.obstacleCeiling, ceiling);
    ASSERT_GT(loader.obstacleReach, 0.5f);
    for (const LogicUnitScriptable* unit : content.database().All<LogicUnitScriptable>()) {
        for (const ObstacleLevelSaveData& record : unit->obstacleLevelSaveDataCollection) {
            const EnvironmentLoader::ObstacleFit fit =
                EnvironmentLoader::FitUnderCeiling(record, loader.obstacleReach, ceiling);
            EXPECT_EQ(fit.y, record.yPosition) << unit->name() << " rests an obstacle in the band";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, CourseLook, ::testing::Values(0, 3, 6, 9),
                         [](const ::testing::TestParamInfo<int>& tested) {
                             return "World" + std::to_string(tested.param);
                         });

}  // namespace
