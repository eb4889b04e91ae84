/*
 * Checks the viewport Letterbox picks for a drawable: the largest rectangle of the wanted shape
 * that fits, centred between equal bars. The first suite uses the two-argument form and its 9:16
 * shape, the second passes a shape of its own. Results are whole pixels and are compared exactly,
 * so the rows also fix how fractions are dropped.
 */
#include <gtest/gtest.h>

#include "engine/render/GameView.hpp"

namespace {

struct LetterboxCase {
    int width;
    int height;
    Engine::Viewport expected;
};

class GameViewLetterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(GameViewLetterbox, KeepsNineBySixteenCentredInTheDrawable) {
    const LetterboxCase& c = GetParam();
    const Engine::Viewport viewport = Engine::GameView::Letterbox(c.width, c.height);
    EXPECT_EQ(viewport.x, c.expected.x);
    EXPECT_EQ(viewport.y, c.expected.y);
    EXPECT_EQ(viewport.width, c.expected.width);
    EXPECT_EQ(viewport.height, c.expected.height);
}

// In the landscape row 1080 * 9 / 16 is 607.5, cut to 607, and the left bar is (1920 - 607) / 2 =
// 656.5, cut to 656. An empty drawable still gets a viewport of 1 by 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, GameViewLetterbox,
    ::testing::Values(LetterboxCase{540, 960, {0, 0, 540, 960}},       // exact: no bars
                      LetterboxCase{1080, 1920, {0, 0, 1080, 1920}},   // HiDPI drawable
                      LetterboxCase{1920, 1080, {656, 0, 607, 1080}},  // landscape: bars left and right
                      LetterboxCase{540, 1200, {0, 120, 540, 960}},    // taller: bars top and bottom
                      LetterboxCase{541, 960, {0, 0, 540, 960}},       // one pixel too wide rounds down
                      LetterboxCase{0, 0, {0, 0, 1, 1}}));  // a minimised window draws nothing large

struct ShapedCase {
    int width;
    int height;
    // Only the ratio of the two counts: 1440 by 1920 asks for 3:4, so a height of 1080 gives a
    // width of 810. Zeros fall back to 9:16.
    float shapeWidth;
    float shapeHeight;
    Engine::Viewport expected;
};

class GameViewShapedLetterbox : public ::testing::TestWithParam<ShapedCase> {};

TEST_P(GameViewShapedLetterbox, KeepsTheAskedShapeCentredInTheDrawable) {
    const ShapedCase& c = GetParam();
    const Engine::Viewport viewport =
        Engine::GameView::Letterbox(c.width, c.height, c.shapeWidth, c.shapeHeight);
    EXPECT_EQ(viewport.x, c.expected.x);
    EXPECT_EQ(viewport.y, c.expected.y);
    EXPECT_EQ(viewport.width, c.expected.width);
    EXPECT_EQ(viewport.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GameViewShapedLetterbox,
    ::testing::Values(
        ShapedCase{1080, 2340, 1080.0f, 2340.0f, {0, 0, 1080, 2340}},   // the drawable's own shape
        ShapedCase{1080, 2340, 1080.0f, 2220.0f, {0, 60, 1080, 2220}},  // 18.5:9 in a 19.5:9 window
        ShapedCase{1200, 1600, 1440.0f, 1920.0f, {0, 0, 1200, 1600}},   // 3:4
        ShapedCase{1920, 1080, 1440.0f, 1920.0f, {555, 0, 810, 1080}},  // 3:4 in landscape
        ShapedCase{540, 960, 0.0f, 0.0f, {0, 0, 540, 960}}));           // no shape: 9:16

}  // namespace
