#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/OffscreenGlContext.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/GameView.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/content/GameContent.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

struct WindowCase {
    const char* name;
    int width;
    int height;
    // The view's left and bottom edges in the picture: bars beside or above it, or none.
    int viewX;
    int viewY;
};

void PrintTo(const WindowCase& window, std::ostream* out) {
    *out << window.name;
}

bool IsBar(Engine::Color32 pixel) {
    return pixel.r < 8 && pixel.g < 8 && pixel.b < 8;
}

class AspectRatioPicture : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        const WindowCase& window = GetParam();
        try {
            context_ = std::make_unique<Engine::OffscreenGlContext>(window.width, window.height);
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << "no offscreen OpenGL context: " << error.what();
        }
        game_ = std::make_unique<GameHarness>();
        Engine::Screen::ReportResolution({window.width, window.height, 60});
        view_ = std::make_unique<Engine::GameView>(game_->session().contentFolder(),
                                                   game_->session().content().screenFont().file);
        ASSERT_TRUE(game_->BootToGameplay());
        game_->Step(30);
        // As the run loop draws: the view fitted to the game's shape inside the drawable.
        const Engine::Vector2 shape = Engine::CanvasScaler::canvasSize();
        viewport_ = Engine::GameView::Letterbox(window.width, window.height, shape.x, shape.y);
        Engine::Screen::Report(viewport_.width, viewport_.height, {window.width, window.height, 60});
        game_->Step();
        view_->Draw(window.width, window.height, viewport_);
        picture_ = Engine::ReadFramebuffer(0, 0, window.width, window.height);
    }

    // The picture's pixel at the middle of the element of that name, `inset` canvas units from its left.
    Engine::Color32 ElementPixel(const char* name, float inset) const {
        const Engine::Rect rect = Engine::RectTransform::Of(*Engine::GameObject::Find(name)).worldRect();
        const Engine::Vector2 canvas = Engine::CanvasScaler::canvasSize();
        const float x = (rect.x + inset) / canvas.x * static_cast<float>(viewport_.width);
        const float y = (rect.y + rect.height * 0.5f) / canvas.y * static_cast<float>(viewport_.height);
        return picture_.PixelAt(viewport_.x + static_cast<int>(x),
                                GetParam().height - 1 - (viewport_.y + static_cast<int>(y)));
    }

    Engine::LogCapture quiet_;
    std::unique_ptr<Engine::OffscreenGlContext> context_;
    std::unique_ptr<GameHarness> game_;
    std::unique_ptr<Engine::GameView> view_;
    Engine::Viewport viewport_;
    Engine::Image picture_;
};

// The menu drawn in windows of several shapes: a supported phone shape is filled to its edges,
// a landscape window keeps the portrait game between bars, and the buttons and the coin are drawn
// where the shape's layout puts them.
TEST_P(AspectRatioPicture, TheMenuFillsTheShapeAndDrawsWhereItIsLaidOut) {
    const WindowCase& window = GetParam();
    EXPECT_EQ(viewport_.x, window.viewX);
    EXPECT_EQ(viewport_.y, window.viewY);
    const int middle = window.width / 2;
    EXPECT_FALSE(IsBar(picture_.PixelAt(middle, 0))) << "the top row is the game's sky";
    EXPECT_FALSE(IsBar(picture_.PixelAt(middle, window.height - 1))) << "the bottom row is the game's";
    EXPECT_EQ(IsBar(picture_.PixelAt(0, window.height / 2)), window.viewX > 0) << "bars at the sides";

    const Engine::Color32 play = ElementPixel("PlayButton", 24.0f);
    EXPECT_GT(play.r, 200);
    EXPECT_GT(play.r, play.b + 100) << "the orange play button";
    const Engine::Color32 coin = ElementPixel("CoinCounterIcon", 48.0f);
    EXPECT_GT(coin.r, 180);
    EXPECT_GT(coin.g, 120);
    EXPECT_LT(coin.b, 100) << "the gold coin of the counter";
}

INSTANTIATE_TEST_SUITE_P(Windows, AspectRatioPicture,
                         ::testing::Values(WindowCase{"Phone_9x19_5", 270, 585, 0, 0},
                                           WindowCase{"Tablet_3x4", 360, 480, 0, 0},
                                           WindowCase{"Reference_9x16", 270, 480, 0, 0},
                                           // The portrait form of 16:9 between bars.
                                           WindowCase{"Landscape_16x9", 480, 270, 164, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
