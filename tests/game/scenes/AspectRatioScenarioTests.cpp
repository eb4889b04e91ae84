/*
 * Boots the whole game through GameHarness and changes the reported screen resolution while it
 * runs. After each change the game is stepped before anything is read, then the canvas size, the
 * anchored positions and the camera are compared with the values for that shape. The last resize
 * returns to the tall shape and starts a match from the menu, so layout and input are checked
 * together.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/tools/GameHarness.hpp"
#include "game/ui/AspectRatioCalculator.hpp"

namespace {

using Engine::Vector2;

Engine::RectTransform& Element(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return Engine::RectTransform::Of(*object);
}

const Engine::Camera& MainCamera() {
    return Engine::GameObject::FindWithTag("MainCamera")->GetRequiredComponent<Engine::Camera>();
}

// The real game started in a tall window, then resized to 3:4 and back to 9:16: the HUD, the coin
// counter and the camera take the placements authored for each shape (content/ui/aspect-ratios.json),
// and the menu's buttons still press where they are drawn.
TEST(AspectRatioScenario, TheGameTakesTheLayoutOfEachWindowShape) {
    Engine::LogCapture log;
    GameHarness game;
    Engine::Screen::ReportResolution({1080, 2340, 60});
    ASSERT_TRUE(game.BootToGameplay());
    EXPECT_EQ(AspectRatioCalculator::Instance().SelectedAspectRatioType(), AspectRatioType::_185x9);
    EXPECT_EQ(Engine::CanvasScaler::canvasSize(), (Vector2{1080, 2340}));
    EXPECT_EQ(Element("MatchStoryHud").anchoredPosition(), (Vector2{0, -250}));
    EXPECT_EQ(Element("CoinCounter").anchoredPosition(), (Vector2{36, -86}));
    EXPECT_FLOAT_EQ(MainCamera().fieldOfView, 45.65f);
    EXPECT_FLOAT_EQ(MainCamera().aspect, 1080.0f / 2340.0f);

    // 1200x1600 is wider than 9:16, so the canvas keeps its height of 1920 and widens to 1920 *
    // 0.75 = 1440. The tall window above did the opposite: width 1080 kept, height grown to 2340.
    Engine::Screen::ReportResolution({1200, 1600, 60});
    game.Step();
    EXPECT_EQ(Engine::CanvasScaler::canvasSize(), (Vector2{1440, 1920}));
    EXPECT_EQ(Element("MatchStoryHud").anchoredPosition(), (Vector2{0, -170}));
    EXPECT_EQ(Element("CoinCounter").anchoredPosition(), (Vector2{36, -36}));
    EXPECT_FLOAT_EQ(MainCamera().fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(MainCamera().aspect, 0.75f);
    // The right edge is x + width, expected 36 units inside the canvas, at 1404. On a 1080 wide
    // canvas the same margin would put it at 1044.
    const Engine::Rect pause = Element("PauseButton").worldRect();
    EXPECT_NEAR(pause.x + pause.width, 1440.0f - 36.0f, 0.01f)
        << "the pause button keeps to the wider canvas' edge";

    // Half of 1080x1920 in each direction: the canvas follows the shape, not the pixel count, and
    // stays 1080x1920.
    Engine::Screen::ReportResolution({540, 960, 60});
    game.Step();
    EXPECT_EQ(Engine::CanvasScaler::canvasSize(), (Vector2{1080, 1920}));
    EXPECT_EQ(Element("MatchStoryHud").anchoredPosition(), (Vector2{0, -200}))
        << "as the HUD document lays it out";
    EXPECT_FLOAT_EQ(MainCamera().fieldOfView, 40.0f);

    Engine::Screen::ReportResolution({1080, 2340, 60});
    game.Step(30);
    ASSERT_TRUE(game.Press("PlayButton"));
    EXPECT_TRUE(game.StepUntilEvent("Match Started", 120)) << "the tall menu's button starts the match";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
