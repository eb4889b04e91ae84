/*
 * Renders two challenge panels of a running game into an offscreen OpenGL framebuffer and judges
 * them by a few sampled pixels, with no stored reference image. Both tests create the context
 * first, boot a seeded game, bring their panel up through progress, state and events, let it
 * settle, then draw once and read the frame back. Samples are placed relative to the centre of a
 * named UI element, so they follow it when the layout moves. The colour checks are loose bounds on
 * channels, which leaves room for small blending differences.
 */
#include <cstdlib>
#include <filesystem>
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
#include "engine/ui/View.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

// Half of the 1080 by 1920 canvas that the pixel lambdas divide by, as is Height, so one picture
// pixel covers two canvas units each way.
constexpr int Width = 540;
constexpr int Height = 960;

// The completion popup over the menu, drawn through the offscreen context as a player sees it
// (PILLARHOP_KEEP_PICTURES=DIR keeps the picture as DIR/challenge-popup.png).
TEST(ChallengePicture, ThePopupDrawsTheGoldTrophyOnItsBluePanelWithTheCloseButton) {
    // Declared ahead of the game and the view so that it is destroyed after them, and outside the
    // try so that it lasts through drawing and read-back.
    std::unique_ptr<Engine::OffscreenGlContext> context;
    try {
        context = std::make_unique<Engine::OffscreenGlContext>(Width, Height);
    } catch (const std::runtime_error& error) {
        // The skip macro returns from the test body, so nothing below runs without a context.
        GTEST_SKIP() << "no offscreen OpenGL context: " << error.what();
    }
    Engine::LogCapture quiet;
    SessionOptions options;
    options.seed = 11;
    GameHarness game(options);
    Engine::GameView view(game.session().contentFolder(), game.session().content().screenFont().file);
    ASSERT_TRUE(game.BootToGameplay());
    game.progress().General()->bestEndlessScore = 999;
    // The checker passes every 30 frames, so 31 frames hold a pass wherever in its cycle the score
    // was written.
    ASSERT_TRUE(game.StepUntilEvent("Challenge Completed", 31));
    game.Step(30);
    // Visible, not merely Showing: colours sampled during the show animation would not be the
    // final ones.
    ASSERT_EQ(Engine::GameObject::Find("ChallengePopup")->GetComponent<Engine::View>()->state(),
              Engine::View::State::Visible);

    view.Draw(Width, Height, Engine::Viewport{0, 0, Width, Height});
    const Engine::Image picture = Engine::ReadFramebuffer(0, 0, Width, Height);
    if (const char* keep = std::getenv("PILLARHOP_KEEP_PICTURES")) {
        Engine::WritePng(picture, std::filesystem::path(keep) / "challenge-popup.png");
    }
    // Offsets are canvas units from the element's centre, y upwards, while picture rows count from
    // the top, hence the flip. Canvas point (540, 1440) becomes column 270 and row (1 - 0.75) *
    // 960 = 240.
    const auto pixel = [&picture](const char* element, float dx, float dy) {
        const Engine::Rect rect = Engine::RectTransform::Of(*Engine::GameObject::Find(element)).worldRect();
        const float x = rect.x + rect.width * 0.5f + dx;
        const float y = rect.y + rect.height * 0.5f + dy;
        return picture.PixelAt(static_cast<int>(x / 1080.0f * Width),
                               static_cast<int>((1.0f - y / 1920.0f) * Height));
    };
    // The trophy's bowl, left of its star.
    const Engine::Color32 trophy = pixel("ChallengeIcon", -36.0f, 40.0f);
    EXPECT_GT(trophy.r, 200);
    EXPECT_GT(trophy.g, 150);
    EXPECT_LT(trophy.b, 120) << "gold";
    // The panel between the title and the card's lower edge.
    const Engine::Color32 panel = pixel("ChallengeTitle", 0.0f, -100.0f);
    // The margin over red rules out a grey, and the cap on red below keeps the blue dark.
    EXPECT_GT(panel.b, panel.r + 30) << "dark blue";
    EXPECT_LT(panel.r, 90);
    // The close button's cross, white, at its centre.
    const Engine::Color32 cross = pixel("ChallengePopupCloseButton", 0.0f, 0.0f);
    EXPECT_GT(cross.r, 200);
    EXPECT_GT(cross.b, 200);
}

// The panel of a locked character in its band low on the screen, over the menu here (the characters
// view is drawn under it in the game); PILLARHOP_KEEP_PICTURES keeps challenge-locked.png.
TEST(ChallengePicture, TheLockedPanelDrawsItsGoldLockOverTheDescription) {
    std::unique_ptr<Engine::OffscreenGlContext> context;
    try {
        context = std::make_unique<Engine::OffscreenGlContext>(Width, Height);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no offscreen OpenGL context: " << error.what();
    }
    Engine::LogCapture quiet;
    SessionOptions options;
    options.seed = 11;
    GameHarness game(options);
    Engine::GameView view(game.session().contentFolder(), game.session().content().screenFont().file);
    ASSERT_TRUE(game.BootToGameplay());
    Engine::GameObject::Find("MenuView")->GetComponent<Engine::View>()->InstantHide();
    game.progress().General()->pillarsReached = 123;
    // Written before the event is sent: the event carries no character, so the selection has to be
    // in the state by then.
    game.state().currentOnUiSelectedCharacter = 8;
    SendGameEvent(GameEvent::CharacterSelected);
    game.Step(30);

    view.Draw(Width, Height, Engine::Viewport{0, 0, Width, Height});
    const Engine::Image picture = Engine::ReadFramebuffer(0, 0, Width, Height);
    if (const char* keep = std::getenv("PILLARHOP_KEEP_PICTURES")) {
        Engine::WritePng(picture, std::filesystem::path(keep) / "challenge-locked.png");
    }
    const auto pixel = [&picture](const char* element, float dx, float dy) {
        const Engine::Rect rect = Engine::RectTransform::Of(*Engine::GameObject::Find(element)).worldRect();
        const float x = rect.x + rect.width * 0.5f + dx;
        const float y = rect.y + rect.height * 0.5f + dy;
        return picture.PixelAt(static_cast<int>(x / 1080.0f * Width),
                               static_cast<int>((1.0f - y / 1920.0f) * Height));
    };
    // The lock's body, below its shackle.
    const Engine::Color32 lock = pixel("ChallengeLockedIcon", -20.0f, -20.0f);
    EXPECT_GT(lock.r, 200);
    EXPECT_GT(lock.g, 180);
    EXPECT_LT(lock.b, 140) << "gold";
    // The band is 940 units wide, so 420 right of its centre is still 50 inside the edge.
    const Engine::Color32 panel = pixel("ChallengeLockedPanel", 420.0f, 0.0f);
    EXPECT_GT(panel.b, panel.r + 30) << "dark blue";
    EXPECT_LT(panel.r, 90);
}

}  // namespace
