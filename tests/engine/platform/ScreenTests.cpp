/*
 * Checks the size, resolution and orientation held by the static Screen, which start afresh with a
 * new Engine::Runtime. The tests push values in through the Report functions, as a main loop
 * would, and read them back through the getters. View size and drawable resolution are kept apart,
 * and a change in the drawable's size is what fires the change signal and picks the orientation
 * anew.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/platform/Screen.hpp"

using Engine::Screen;

TEST(PlatformScreen, StartsAsThePortraitViewAndTakesWhatTheLoopReports) {
    Engine::Runtime runtime;
    EXPECT_EQ(Screen::width(), Screen::DefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::DefaultHeight);
    EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::Portrait);

    // View and resolution are given different sizes here, so a mix-up would show as a width of
    // 2560 instead of 1080.
    Screen::Report(1080, 1920, {2560, 1440, 144});
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::currentResolution().width, 2560);
    EXPECT_EQ(Screen::currentResolution().refreshRate, 144);
    const Engine::PixelRect safe = Screen::safeArea();
    EXPECT_EQ(safe.width, 1080.0f);
    EXPECT_EQ(safe.height, 1920.0f);

    Screen::Report(1920, 1080, {1920, 1080, 60});
    EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(Screen::deviceModel().empty());
}

TEST(PlatformScreen, EachRuntimeHasItsOwnScreen) {
    {
        Engine::Runtime first;
        Screen::Report(100, 200, {});
    }
    Engine::Runtime second;
    EXPECT_EQ(Screen::width(), Screen::DefaultWidth);
}

TEST(PlatformScreen, ANewResolutionIsAnnouncedOnceAndDecidesTheOrientation) {
    Engine::Runtime runtime;
    int announced = 0;
    Screen::resolutionChanged().Connect([&announced] { ++announced; });
    Screen::ReportResolution({540, 960, 60});
    EXPECT_EQ(announced, 0) << "the starting size is no change";
    Screen::ReportResolution({1920, 1080, 60});
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::LandscapeLeft)
        << "the drawable decides, whatever the letterboxed view";
    Screen::Report(607, 1080, {1920, 1080, 144});
    EXPECT_EQ(announced, 1) << "a new refresh rate alone is no new size";
    EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::LandscapeLeft);

    // Upside-down portrait disagrees with the 1920 x 1080 shape, so it survives the repeated
    // report only if an unchanged size leaves the orientation alone. The square size that follows
    // is a change and replaces it.
    Screen::ReportOrientation(Engine::ScreenOrientation::PortraitUpsideDown);
    Screen::ReportResolution({1920, 1080, 60});
    EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::PortraitUpsideDown)
        << "a reported orientation holds while the size does";
    Screen::ReportResolution({1080, 1080, 60});
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::Portrait) << "square counts as portrait";
}
