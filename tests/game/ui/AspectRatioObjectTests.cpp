/*
 * Checks that AspectRatioObject moves its object to the record stored for the shape
 * AspectRatioCalculator has chosen. Choose sets the display and makes sure a calculator exists,
 * Adapt attaches records for two shapes, and the test then calls FixOwnAspectRatio, which needs
 * both steps done first.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Screen.hpp"
#include "game/ui/AspectRatioCalculator.hpp"
#include "game/ui/AspectRatioObject.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Only the position and the anchored position depend on x, so they tell which record was applied:
// x = 30 gives (30, 31, 0.5) and (30, -30). The two differ in y, so mixing them up would show.
AspectRatioGameobjectData Placement(float x) {
    AspectRatioGameobjectData data;
    data.position = {x, x + 1.0f, 0.5f};
    data.rotation = Engine::Quaternion::Euler({0.0f, 0.0f, 90.0f});
    data.scale = {2.0f, 2.0f, 1.0f};
    data.anchoredPosition = {x, -x};
    data.anchoredMin = {0.0f, 1.0f};
    data.anchoredMax = {1.0f, 1.0f};
    data.sizeDelta = {-40.0f, 200.0f};
    return data;
}

class AspectRatioObjectPlacement : public ::testing::Test {
protected:
    // The size is reported first, so a new calculator chooses from it at once; one that already
    // exists follows the report itself.
    void Choose(int width, int height) {
        Engine::Screen::ReportResolution({width, height, 60});
        if (!AspectRatioCalculator::HasInstance()) {
            Engine::GameObject::Create("Calculator").AddComponent<AspectRatioCalculator>();
        }
    }

    // Records exist for _16x9 and _195x9 only; the missing-key test relies on that gap.
    AspectRatioObject& Adapt(Engine::GameObject& object) {
        auto& adapted = object.AddComponent<AspectRatioObject>();
        adapted.ownTransform = &object.transform();
        adapted.aspectRatioDataCollection.emplace(AspectRatioType::_16x9, Placement(10.0f));
        adapted.aspectRatioDataCollection.emplace(AspectRatioType::_195x9, Placement(30.0f));
        return adapted;
    }

    // Declared before the runtime and so destroyed after it, which keeps the capture in place
    // during teardown.
    Engine::LogCapture log;
    Engine::Runtime runtime;
};

TEST_F(AspectRatioObjectPlacement, AUiElementTakesTheWholeRecordOfTheChosenShape) {
    // 1080 / 2400 is 0.45, which selects _195x9 and with it the record made from 30.
    Choose(1080, 2400);
    Engine::RectTransform& rect =
        UiTestSupport::MakeElement("Hud", UiTestSupport::MakeCanvas(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    Adapt(rect.gameObject()).FixOwnAspectRatio();
    EXPECT_EQ(rect.transform().localPosition(), (Vector3{30.0f, 31.0f, 0.5f}));
    EXPECT_NEAR(rect.transform().localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(rect.transform().localScale(), (Vector3{2.0f, 2.0f, 1.0f}));
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{30.0f, -30.0f}));
    EXPECT_EQ(rect.anchorMin(), (Vector2{0.0f, 1.0f}));
    EXPECT_EQ(rect.anchorMax(), (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(rect.sizeDelta(), (Vector2{-40.0f, 200.0f}));
}

TEST_F(AspectRatioObjectPlacement, APlainTransformTakesItsPoseAndGainsNoRect) {
    // 1080 / 1920 is 0.5625, which selects _16x9 and the record made from 10; its anchor and size
    // values have nowhere to go here.
    Choose(1080, 1920);
    Engine::GameObject& plain = Engine::GameObject::Create("Prop");
    Adapt(plain).FixOwnAspectRatio();
    EXPECT_EQ(plain.transform().localPosition(), (Vector3{10.0f, 11.0f, 0.5f}));
    EXPECT_EQ(plain.transform().localScale(), (Vector3{2.0f, 2.0f, 1.0f}));
    EXPECT_EQ(plain.GetComponent<Engine::RectTransform>(), nullptr);
}

TEST_F(AspectRatioObjectPlacement, AShapeWithoutARecordIsAMissingKey) {
    Choose(1200, 1600);
    Engine::GameObject& plain = Engine::GameObject::Create("Prop");
    AspectRatioObject& adapted = Adapt(plain);
    EXPECT_THROW(adapted.FixOwnAspectRatio(), Engine::KeyNotFoundException);
    // A new object starts at zero, so an unchanged position shows that the record is looked up
    // before anything is written.
    EXPECT_EQ(plain.transform().localPosition(), Vector3::zero()) << "nothing half applied";
}

}  // namespace
