/*
 * Loads a small level scene and checks that AspectRatioResolver places the HUD and frames the
 * camera for the chosen shape, on load and after each resize. A screen report reaches the
 * calculator, whose aspectRatioChanged signal calls the resolver, which applies the records of its
 * listed objects and sets the camera. The calculator survives scene changes while the resolver
 * does not, so the resolver must disconnect when its scene goes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "game/framework/DoNotDestroy.hpp"
#include "game/ui/AspectRatioCalculator.hpp"
#include "game/ui/AspectRatioObject.hpp"
#include "game/ui/AspectRatioResolver.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace {

using Engine::Screen;
using Engine::Vector2;

// The HUD drops lower on taller shapes; the camera widens its view to keep the same width.
float HudHeightFor(AspectRatioType type) {
    // Each step in the enum's numbering lowers the HUD by 20, so no two shapes with different
    // values share a height and a wrong record is noticed.
    return -200.0f - 20.0f * static_cast<float>(type);
}

float FieldOfViewFor(AspectRatioType type) {
    return 40.0f + static_cast<float>(type);
}

class AspectRatioResolution : public ::testing::Test {
protected:
    AspectRatioResolution() {
        Screen::ReportResolution({540, 960, 60});
        // As the boot scene does: the calculator outlives the scenes it adapts.
        Engine::GameObject& services = Engine::GameObject::Create("Services");
        services.AddComponent<DoNotDestroy>();
        calculator = &services.AddComponent<AspectRatioCalculator>();
        // The lambda captures the fixture, so loading scene 1 refills the camera and hud pointers.
        Engine::SceneManager::AddToBuildSettings(1, "Level", [this](Engine::Scene&) { Build(); });
        Engine::SceneManager::AddToBuildSettings(2, "Other", [](Engine::Scene&) {});
    }

    // Builds the level by hand. The tables are filled after the components are added, which works
    // because the resolver applies them only once the scene has loaded.
    void Build() {
        camera = &Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
        hud = &UiTestSupport::MakeElement("Hud", UiTestSupport::MakeCanvas(), {0.5f, 1.0f}, {0, -200},
                                          {900, 260});
        auto& resolver = Engine::GameObject::Create("Resolver").AddComponent<AspectRatioResolver>();
        auto& adapted = hud->gameObject().AddComponent<AspectRatioObject>();
        adapted.ownTransform = &hud->transform();
        // Every row of the calculator's table gets a record and a view angle, so no shape a test
        // selects can be a missing key.
        for (const AspectRatioType type : AspectRatioCalculator::TableOrder) {
            AspectRatioGameobjectData data;
            data.anchoredPosition = {0.0f, HudHeightFor(type)};
            // Equal anchors mean no stretching, so the size delta is the element's real size of
            // 900 x 260.
            data.anchoredMin = data.anchoredMax = {0.5f, 1.0f};
            data.sizeDelta = {900.0f, 260.0f};
            adapted.aspectRatioDataCollection.emplace(type, data);
            // The collection's values end up in fieldOfView here, as the tests below check.
            resolver.ortographicSizeCollection.emplace(type, FieldOfViewFor(type));
        }
        resolver.mainCamera = camera;
        resolver.gameobjectCollection.emplace_back(&hud->transform(), &adapted);
    }

    void Load(int buildIndex) {
        Engine::SceneManager::LoadScene(buildIndex);
        // The step lets the scene finish loading and its components start before a test looks at
        // them.
        runtime.Step();
    }

    Engine::LogCapture log;
    Engine::Runtime runtime;
    AspectRatioCalculator* calculator = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::RectTransform* hud = nullptr;
};

TEST_F(AspectRatioResolution, AppliesTheChosenShapeOnceTheSceneHasLoaded) {
    Load(1);
    EXPECT_EQ(hud->anchoredPosition(), (Vector2{0.0f, HudHeightFor(AspectRatioType::_16x9)}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, FieldOfViewFor(AspectRatioType::_16x9));
    EXPECT_FLOAT_EQ(camera->aspect, 1080.0f / 1920.0f);
}

TEST_F(AspectRatioResolution, AResizeToAnotherShapeAppliesItsPlacementsAndFraming) {
    Load(1);
    // No step follows: the report calls the calculator and the resolver directly, so the new
    // placement can be read at once.
    Screen::ReportResolution({1080, 2340, 60});
    EXPECT_EQ(hud->anchoredPosition(), (Vector2{0.0f, HudHeightFor(AspectRatioType::_185x9)}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, FieldOfViewFor(AspectRatioType::_185x9));
    EXPECT_FLOAT_EQ(camera->aspect, 1080.0f / 2340.0f);

    Screen::ReportResolution({1200, 1600, 60});
    EXPECT_EQ(hud->anchoredPosition(), (Vector2{0.0f, HudHeightFor(AspectRatioType::_4x3)}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, FieldOfViewFor(AspectRatioType::_4x3));
    EXPECT_FLOAT_EQ(camera->aspect, 0.75f);
    // The world rectangle is read only after a step, so that layout has run with the new anchors
    // and canvas.
    runtime.Step();
    const Engine::Rect laidOut = hud->worldRect();
    // The 4:3 canvas is 1440 x 1920: the element is centred across it and hangs from its top edge.
    EXPECT_NEAR(laidOut.x + laidOut.width * 0.5f, 720.0f, 0.01f);
    EXPECT_NEAR(laidOut.y + laidOut.height * 0.5f, 1920.0f - 220.0f, 0.01f);
}

TEST_F(AspectRatioResolution, AResolverOfAnUnloadedSceneIsNoLongerCalled) {
    Load(1);
    EXPECT_EQ(calculator->aspectRatioChanged().Count(), 1u);
    // Loading the other scene destroys the camera and the HUD, so the fixture's pointers to them
    // must not be used from here on.
    Load(2);
    EXPECT_EQ(calculator->aspectRatioChanged().Count(), 0u);
    Screen::ReportResolution({1080, 2340, 60});
    EXPECT_EQ(calculator->SelectedAspectRatioType(), AspectRatioType::_185x9) << "the calculator goes on";
}

}  // namespace
