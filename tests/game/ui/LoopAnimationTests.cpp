/*
 * Runs two looping UI animations frame by frame and checks when they play and what they leave
 * behind. In the first two tests the loop follows a view: it begins when the view shows, and
 * hiding the view puts back the badge's original scale or colour. The last test starts a loop with
 * no view at all. Every test creates the runtime before the fixture, and sets the component's
 * fields before the first frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/View.hpp"
#include "game/ui/ColorLoopAnimationUiManager.hpp"
#include "game/ui/ScaleLoopAnimationUiManager.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace {

// Members are initialised in declaration order, and the later ones are built from earlier ones:
// the panel needs the canvas, and the view and the badge need the panel.
struct Shown {
    Engine::RectTransform& canvas = UiTestSupport::MakeCanvas();
    Engine::RectTransform& panel =
        UiTestSupport::MakeElement("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {600, 600});
    Engine::View& view = panel.gameObject().AddComponent<Engine::View>();
    Engine::RectTransform& badge =
        UiTestSupport::MakeElement("Badge", panel, {0.5f, 0.5f}, {0, 0}, {100, 100});
};

TEST(ScaleLoopAnimationUiManager, PulsesAfterItsDelayWhileShownAndRestsWhenHidden) {
    Engine::Runtime runtime;
    Shown shown;
    shown.badge.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& pulse = shown.badge.gameObject().AddComponent<ScaleLoopAnimationUiManager>();
    pulse.view = &shown.view;
    // The resting scale of 2 times 1.5 gives 3, the top of the pulse and the upper bound in the
    // checks below.
    pulse.scaleMultiplier = 1.5f;
    pulse.loopDuration = 0.5f;
    pulse.startingDelay = 1.0f;
    pulse.loopType = Engine::LoopType::Yoyo;
    pulse.easeType = Engine::Ease::Linear;
    runtime.Step();
    shown.view.Show(true);
    // At 60 frames a second, 50 frames end short of the one second delay. The next 30 reach frame
    // 80, about 20 frames into the first half-second loop, so the scale lies between 2 and 3.
    runtime.StepFrames(50);
    EXPECT_FLOAT_EQ(shown.badge.transform().localScale().x, 2.0f) << "still within the starting delay";
    runtime.StepFrames(30);
    const float growing = shown.badge.transform().localScale().x;
    EXPECT_GT(growing, 2.0f);
    EXPECT_LE(growing, 3.0f);
    // Back and forth without end: after many loops it is still moving within its range.
    runtime.StepFrames(600);
    EXPECT_TRUE(pulse.animationSequence().IsPlaying());
    EXPECT_LE(shown.badge.transform().localScale().x, 3.0f);
    shown.view.Hide(true);
    runtime.StepFrames(2);
    EXPECT_FLOAT_EQ(shown.badge.transform().localScale().x, 2.0f);
    EXPECT_FALSE(pulse.animationSequence().IsPlaying());
}

TEST(ColorLoopAnimationUiManager, CyclesTheColourWhileShownAndRestoresItWhenHidden) {
    Engine::Runtime runtime;
    Shown shown;
    Engine::UiImage& image = UiTestSupport::AddImage(shown.badge, Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    auto& glow = shown.badge.gameObject().AddComponent<ColorLoopAnimationUiManager>();
    glow.view = &shown.view;
    glow.image = &image;
    // Red is the same in the starting white and in the target, so it has to hold at 1 while green
    // falls.
    glow.targetColor = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    glow.loopDuration = 1.0f;
    glow.loopType = Engine::LoopType::Yoyo;
    glow.easeType = Engine::Ease::Linear;
    runtime.Step();
    runtime.StepFrames(30);
    EXPECT_FLOAT_EQ(image.color.g, 1.0f) << "nothing plays before the view shows";
    shown.view.Show(true);
    // Thirty frames are about half of the one second loop, so a linear fade leaves green near 0.5.
    runtime.StepFrames(30);
    EXPECT_LT(image.color.g, 0.8f);
    EXPECT_FLOAT_EQ(image.color.r, 1.0f);
    shown.view.Hide(true);
    runtime.StepFrames(2);
    EXPECT_FLOAT_EQ(image.color.g, 1.0f);
    EXPECT_FLOAT_EQ(image.color.b, 1.0f);
}

TEST(ColorLoopAnimationUiManager, PlayOnStartNeedsNoView) {
    Engine::Runtime runtime;
    Shown shown;
    Engine::UiImage& image = UiTestSupport::AddImage(shown.badge);
    auto& glow = shown.badge.gameObject().AddComponent<ColorLoopAnimationUiManager>();
    glow.image = &image;
    glow.targetColor = Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    glow.playOnStart = true;
    glow.easeType = Engine::Ease::Linear;
    runtime.StepFrames(31);
    EXPECT_LT(image.color.r, 0.9f);
}

}  // namespace
