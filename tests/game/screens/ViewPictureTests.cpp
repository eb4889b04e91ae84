/*
 * Boots a game session, draws its screens through an offscreen OpenGL context and judges them by
 * the colour of single pixels on named elements. The fixture brings the game to gameplay; a test
 * then reaches its screen by the boot itself, by showing one view alone or by pressing buttons,
 * and steps frames before it samples. Samples end in `PixelAt`, which draws the current state
 * afresh, so a sample reflects the steps taken up to that call. Colours are checked by thresholds
 * and channel differences, not exact values.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/OffscreenGlContext.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/GameView.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/View.hpp"
#include "game/content/GameContent.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

// A quarter of the 1080 by 1920 layout units `PixelAt` divides by, so one pixel spans four units
// on both axes.
constexpr int Width = 270;
constexpr int Height = 480;

// The authored views drawn through the offscreen context, as a player would see them.
class ViewPicture : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            context_ = std::make_unique<Engine::OffscreenGlContext>(Width, Height);
        } catch (const std::runtime_error& error) {
            // Skipping returns from SetUp, and the test body does not run, so the null `game_` and
            // `view_` are not touched.
            GTEST_SKIP() << "no offscreen OpenGL context: " << error.what();
        }
        SessionOptions options;
        options.seed = 11;
        game_ = std::make_unique<GameHarness>(options);
        view_ = std::make_unique<Engine::GameView>(game_->session().contentFolder(),
                                                   game_->session().content().screenFont().file);
        ASSERT_TRUE(game_->BootToGameplay());
        game_->Step(30);
    }

    // Hides the four listed views, the wanted one included, then shows that one. Each name must
    // find an object carrying a View, as the results are used directly.
    void ShowAlone(const char* name) {
        for (const char* other : {"MenuView", "GameoverReviveView", "LevelEndView", "MatchStoryHud"}) {
            Engine::GameObject::Find(other)->GetComponent<Engine::View>()->InstantHide();
        }
        Engine::GameObject::Find(name)->GetComponent<Engine::View>()->Show(true);
        game_->Step(30);
    }

    // The picture's pixel just inside the left end of the visible control of that name.
    Engine::Color32 ButtonBody(const char* name) {
        const Engine::Selectable* control = Engine::UiInput::FindPressable(name);
        if (control == nullptr) {
            // ASSERT macros need a void function, so a missing control is reported by an
            // exception, which GoogleTest turns into a failure of this test.
            throw std::logic_error(std::string(name) + " is not on screen");
        }
        return PixelAt(control->rectTransform().worldRect(), 24.0f);
    }

    // The picture's pixel at the middle of the element of that name, `inset` units from its left.
    Engine::Color32 ElementPixel(const char* name, float inset) {
        return PixelAt(Engine::RectTransform::Of(*Engine::GameObject::Find(name)).worldRect(), inset);
    }

    // Layout y grows upwards while image rows run from the top, hence the flip. A rect at x 102, y
    // 900, height 120 with inset 24 gives the point (126, 960), which is column 31, row 240.
    Engine::Color32 PixelAt(const Engine::Rect& rect, float inset) {
        view_->Draw(Width, Height, Engine::Viewport{0, 0, Width, Height});
        const Engine::Image image = Engine::ReadFramebuffer(0, 0, Width, Height);
        const float x = rect.x + inset;
        const float y = rect.y + rect.height * 0.5f;
        return image.PixelAt(static_cast<int>(x / 1080.0f * Width),
                             static_cast<int>((1.0f - y / 1920.0f) * Height));
    }

    // Members are destroyed last to first: the view goes before the game, and both while the
    // context still exists.
    Engine::LogCapture quiet_;
    std::unique_ptr<Engine::OffscreenGlContext> context_;
    std::unique_ptr<GameHarness> game_;
    std::unique_ptr<Engine::GameView> view_;
};

TEST_F(ViewPicture, TheMenuDrawsItsOrangePlayAndBlueEndlessButtons) {
    const Engine::Color32 play = ButtonBody("PlayButton");
    EXPECT_GT(play.r, 200);
    // The sum is an int and cannot wrap at 255: a blue of 180 would ask for a red above 280 and
    // fail.
    EXPECT_GT(play.r, play.b + 100) << "orange";
    const Engine::Color32 endless = ButtonBody("EndlessButton");
    EXPECT_GT(endless.b, endless.r + 60) << "blue";
}

TEST_F(ViewPicture, TheReviveViewDrawsItsGreenAcceptButton) {
    ShowAlone("GameoverReviveView");
    const Engine::Color32 accept = ButtonBody("ReviveAcceptButton");
    EXPECT_GT(accept.g, accept.r + 40) << "green";
    EXPECT_GT(accept.g, accept.b + 40);
}

TEST_F(ViewPicture, TheLevelEndDrawsItsNextLevelButtonOverADimmedGame) {
    ShowAlone("LevelEndView");
    const Engine::Color32 next = ButtonBody("NextLevelButton");
    EXPECT_GT(next.r, 200);
    EXPECT_GT(next.r, next.b + 100) << "orange";
}

TEST_F(ViewPicture, TheStoryHudDrawsTheReachedLevelBadgeOrangeAndTheCoinCounterGold) {
    // Entered through the Play button, not `ShowAlone`, so the match's own flow brings up the HUD.
    ASSERT_TRUE(game_->Press("PlayButton"));
    game_->Step(40);
    const Engine::Color32 badge = ElementPixel("CurrentLevelBadge", 20.0f);
    EXPECT_GT(badge.r, 200);
    EXPECT_GT(badge.r, badge.b + 100) << "orange";
    const Engine::Color32 coin = ElementPixel("CoinCounterIcon", 48.0f);
    EXPECT_GT(coin.r, 180);
    EXPECT_GT(coin.g, 120);
    EXPECT_LT(coin.b, coin.g) << "gold";
}

}  // namespace

namespace {

TEST_F(ViewPicture, TheCharactersViewDrawsTheCoinPanelOfALockedBirdWithItsGreenBuyButton) {
    ASSERT_TRUE(game_->Press("CharactersButton"));
    game_->Step(40);
    ASSERT_TRUE(game_->Press("CharacterTile 1"));
    game_->Step(40);
    // `ButtonBody` throws unless the buy button can be found as pressable, so this also needs tile
    // 1 to hold a bird still for sale.
    const Engine::Color32 buy = ButtonBody("BuyCharacterButton");
    EXPECT_GT(buy.g, buy.r + 40) << "green";
    EXPECT_GT(buy.g, buy.b + 40);
    const Engine::Color32 coin = ElementPixel("CharacterPriceIcon", 48.0f);
    EXPECT_GT(coin.r, 180) << "the gold coin beside the price";
    EXPECT_LT(coin.b, 120);
}

}  // namespace
