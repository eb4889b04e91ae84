/*
 * Feeds display sizes and orientations to Screen and checks which row of its ratio table
 * AspectRatioCalculator picks, what it logs and how large the canvas becomes. The calculator
 * chooses when it becomes active and again when Screen reports a new resolution, so a test reports
 * the first size before adding it. Tests that set authored fields add it to an inactive object
 * first. The choice reaches other code through aspectRatioChanged and the static canvas size.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "game/ui/AspectRatioCalculator.hpp"

namespace {

using Engine::LogLevel;
using Engine::Screen;

// One reported display and the outcome expected for it. The expected ratio is the one stored in
// the chosen table row, not the measured width over height: 1080x1920 measures 0.5625 but its row
// holds 0.56.
struct DisplayCase {
    int width;
    int height;
    Engine::ScreenOrientation orientation;
    AspectRatioType expected;
    OrientationType expectedOrientation;
    float expectedRatio;
    std::string expectedLog;
    LogLevel level;
};

// GoogleTest finds this by argument lookup and names a failing case by its size instead of dumping
// its bytes.
void PrintTo(const DisplayCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class AspectRatioClassification : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(AspectRatioClassification, ChoosesTheFirstRowWithinReachElseTheNearestAndSaysWhich) {
    const DisplayCase& c = GetParam();
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Screen::ReportResolution({c.width, c.height, 60});
    Screen::ReportOrientation(c.orientation);

    // The object is active, so the choice is made inside AddComponent and can be read straight
    // away.
    const auto& calculator = Engine::GameObject::Create("Calculator").AddComponent<AspectRatioCalculator>();

    EXPECT_EQ(calculator.SelectedAspectRatioType(), c.expected);
    EXPECT_EQ(calculator.SelectedOrientationType(), c.expectedOrientation);
    EXPECT_FLOAT_EQ(calculator.SelectedAspectRatioDataType().ratio, c.expectedRatio);
    EXPECT_TRUE(log.Contains(c.level, c.expectedLog))
        << "log: " << (log.Entries().empty() ? "" : log.Entries().back().message);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
}

// A ratio within reach of a row gives an Info line marked Supported; otherwise the nearest row is
// taken with a Warning marked Unsupported. The two texts also differ in spacing, with two spaces
// before the last equals sign in the unsupported one, so they can't be swapped.
INSTANTIATE_TEST_SUITE_P(
    Displays, AspectRatioClassification,
    ::testing::Values(
        DisplayCase{
            1080, 1920, Engine::ScreenOrientation::Portrait, AspectRatioType::_16x9,
            OrientationType::Portrait, 0.56f,
            "Aspect Ratio Data is:\nOrientation = Portrait\nCurrent Ratio = 0.5625 (Supported)\nAspect Ratio "
            "Selected = _16x9\n \n",
            LogLevel::Info},
        // _185x9 (0.48) is nearer, but _18x9 (0.5) comes first in the table and is within reach.
        DisplayCase{1080, 2220, Engine::ScreenOrientation::Portrait, AspectRatioType::_18x9,
                    OrientationType::Portrait, 0.5f,
                    "Aspect Ratio Data is:\nOrientation = Portrait\nCurrent Ratio = 0.4864865 "
                    "(Supported)\nAspect Ratio "
                    "Selected = _18x9\n \n",
                    LogLevel::Info},
        DisplayCase{
            1080, 2400, Engine::ScreenOrientation::Portrait, AspectRatioType::_195x9,
            OrientationType::Portrait, 0.46f,
            "Aspect Ratio Data is:\nOrientation = Portrait\nCurrent Ratio = 0.45 (Supported)\nAspect Ratio "
            "Selected = _195x9\n \n",
            LogLevel::Info},
        DisplayCase{
            1200, 1600, Engine::ScreenOrientation::Portrait, AspectRatioType::_4x3, OrientationType::Portrait,
            0.75f,
            "Aspect Ratio Data is:\nOrientation = Portrait\nCurrent Ratio = 0.75 (Supported)\nAspect Ratio "
            "Selected = _4x3\n \n",
            LogLevel::Info},
        // A device held sideways that still reports a tall resolution: judged against the landscape
        // ratios, none within reach, 1.33 the nearest.
        DisplayCase{600, 800, Engine::ScreenOrientation::LandscapeRight, AspectRatioType::_4x3,
                    OrientationType::Landscape, 1.33f,
                    "Aspect Ratio Data is:\nOrientation = Landscape\nCurrent Ratio = 0.75 "
                    "(Unsupported)\nAspect Ratio "
                    "Selected  = _4x3\n \n",
                    LogLevel::Warning},
        // Far from every portrait row: the nearest, the tallest one.
        DisplayCase{
            1000, 3000, Engine::ScreenOrientation::Portrait, AspectRatioType::_195x9,
            OrientationType::Portrait, 0.46f,
            "Aspect Ratio Data is:\nOrientation = Portrait\nCurrent Ratio = 0.33333334 (Unsupported)\nAspect "
            "Ratio Selected  = _195x9\n \n",
            LogLevel::Warning}));

TEST(AspectRatioCalculator, TellsTheDeviceAndKeepsTheAuthoredOrientationWhenNoneIsReported) {
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Screen::Report(540, 960, {540, 960, 60});
    Screen::ReportOrientation(Engine::ScreenOrientation::Unknown);
    Engine::GameObject& object = Engine::GameObject::Create("Calculator");
    // While the object is inactive the component does not choose yet, which leaves time to set the
    // authored orientation before activation reads it.
    object.SetActive(false);
    auto& calculator = object.AddComponent<AspectRatioCalculator>();
    // The display is taller than wide, so Landscape can only come from this field and not from the
    // measured shape.
    calculator.selectedOrientationType = OrientationType::Landscape;
    object.SetActive(true);

    EXPECT_EQ(calculator.SelectedOrientationType(), OrientationType::Landscape);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "Device model is: " + Screen::deviceModel() +
                                 "\nCurrent resolution is 540 width and 960 height\nCurrent Safe Area "
                                 "is 540 width and 960height\nCurrent Screen dimensions are 540 width "
                                 "and 960 height\n \n"));
}

TEST(AspectRatioCalculator, InsideTheEditorTakesTheAuthoredChoiceAndRefusesTheSpecialShape) {
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Engine::Platform::SetEditor(true);
    // This size alone would select _16x9, so getting _195x9 below shows that the authored field
    // decides in the editor.
    Screen::ReportResolution({1080, 1920, 60});
    Engine::GameObject& object = Engine::GameObject::Create("Calculator");
    object.SetActive(false);
    auto& calculator = object.AddComponent<AspectRatioCalculator>();
    calculator.selectedAspectRatioType = AspectRatioType::_195x9;
    object.SetActive(true);
    EXPECT_EQ(calculator.SelectedAspectRatioType(), AspectRatioType::_195x9);
    EXPECT_FLOAT_EQ(calculator.SelectedAspectRatioDataType().ratio, 0.46f);
    EXPECT_EQ(calculator.SelectedAspectRatioDataType().dimensions, (std::pair{1125, 2436}));
    EXPECT_EQ(log.Count(LogLevel::Info), 0u) << "nothing is measured inside the editor";
    // The calculator is a single instance, so the first one is removed at once, before the second
    // becomes active.
    Engine::DestroyImmediate(object);

    Engine::GameObject& special = Engine::GameObject::Create("Special");
    special.SetActive(false);
    special.AddComponent<AspectRatioCalculator>().selectedAspectRatioType = AspectRatioType::_4x3Special;
    // The special shape has no row to look up, and the lookup runs during activation, so the
    // exception comes out of SetActive.
    EXPECT_THROW(special.SetActive(true), Engine::KeyNotFoundException);
}

// A reported display and the canvas size expected for it, in canvas units rather than pixels.
struct ShapeCase {
    int width;
    int height;
    Engine::Vector2 canvas;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class AspectRatioViewShape : public ::testing::TestWithParam<ShapeCase> {};

// A supported portrait display is filled whole; any other keeps the chosen shape between bars.
TEST_P(AspectRatioViewShape, TheCanvasGrowsToTheDisplayOrTheChosenShape) {
    const ShapeCase& c = GetParam();
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Screen::ReportResolution({c.width, c.height, 60});
    // The component is added only for its effect: on activation it sets the shape that canvasSize
    // reads.
    Engine::GameObject::Create("Calculator").AddComponent<AspectRatioCalculator>();
    const Engine::Vector2 canvas = Engine::CanvasScaler::canvasSize();
    EXPECT_NEAR(canvas.x, c.canvas.x, 0.01f);
    EXPECT_NEAR(canvas.y, c.canvas.y, 0.01f);
}

// The canvas starts from 1080x1920 and grows along one axis to match the shape. At 1200x1600 the
// ratio 0.75 is wider than 0.5625, so the height stays 1920 and the width becomes 1920 * 0.75 =
// 1440. The unsupported case uses the row's dimensions 1125x2436 and not its rounded ratio: 1080 *
// 2436 / 1125 = 2338.56.
INSTANTIATE_TEST_SUITE_P(Displays, AspectRatioViewShape,
                         ::testing::Values(ShapeCase{540, 960, {1080.0f, 1920.0f}},
                                           ShapeCase{1080, 2340, {1080.0f, 2340.0f}},
                                           ShapeCase{1200, 1600, {1440.0f, 1920.0f}},
                                           // Landscape: the portrait form of _16x9, between bars.
                                           ShapeCase{1920, 1080, {1080.0f, 1920.0f}},
                                           // Unsupported: the portrait form of _195x9.
                                           ShapeCase{1000, 3000, {1080.0f, 2338.56f}}));

TEST(AspectRatioCalculator, ChoosesAgainEachTimeTheWindowChangesSize) {
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Screen::ReportResolution({540, 960, 60});
    auto& calculator = Engine::GameObject::Create("Calculator").AddComponent<AspectRatioCalculator>();
    int told = 0;
    // Connected after the calculator has made its first choice, so the count covers later changes
    // only.
    calculator.aspectRatioChanged().Connect([&told] { ++told; });

    // 1080 / 2340 is 0.4615, nearest to the 0.46 of _195x9, but _185x9 at 0.48 comes earlier in
    // the table and is within reach, so it wins. At 1080x2400 the ratio 0.45 is 0.03 away from
    // 0.48, which is out of reach.
    Screen::ReportResolution({1080, 2340, 60});
    EXPECT_EQ(calculator.SelectedAspectRatioType(), AspectRatioType::_185x9);
    EXPECT_EQ(told, 1);
    EXPECT_FLOAT_EQ(Engine::CanvasScaler::canvasSize().y, 2340.0f);

    Screen::ReportResolution({1080, 2340, 60});
    EXPECT_EQ(told, 1) << "the same size is no change";
    // Cleared so that the count below covers the next report alone.
    log.Clear();
    // 1070 / 2340 is 0.4573, still within reach of 0.48. The row stays the same while the canvas
    // height moves to about 2361, so listeners must be told even though nothing is logged.
    Screen::ReportResolution({1070, 2340, 60});
    EXPECT_EQ(calculator.SelectedAspectRatioType(), AspectRatioType::_185x9);
    EXPECT_EQ(log.Count(LogLevel::Info), 0u) << "the same choice is not said again";
    EXPECT_EQ(told, 2) << "the same shape, but the view is another";
    EXPECT_NEAR(Engine::CanvasScaler::canvasSize().y, 1080.0f * 2340.0f / 1070.0f, 0.01f);

    Screen::ReportResolution({1200, 1600, 60});
    EXPECT_EQ(calculator.SelectedAspectRatioType(), AspectRatioType::_4x3);
    EXPECT_EQ(told, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "Aspect Ratio Data is:\nOrientation = Portrait\nCurrent Ratio = 0.75 "
                             "(Supported)\nAspect Ratio Selected = _4x3\n \n"));

    log.Clear();
    // A zero size has no ratio to measure, so the calculator must leave its choice, the canvas and
    // its listeners alone.
    Screen::ReportResolution({0, 0, 60});
    EXPECT_EQ(calculator.SelectedAspectRatioType(), AspectRatioType::_4x3) << "minimised: the shape stays";
    EXPECT_EQ(Engine::CanvasScaler::canvasSize(), (Engine::Vector2{1440, 1920}));
    EXPECT_EQ(told, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "no shape of nothing is reported unsupported";

    // The one listener is the calculator itself. It has to disconnect when destroyed, or the next
    // report would call into a dead object.
    EXPECT_EQ(Screen::resolutionChanged().Count(), 1u);
    Engine::DestroyImmediate(calculator.gameObject());
    EXPECT_EQ(Screen::resolutionChanged().Count(), 0u) << "a destroyed calculator no longer listens";
}

}  // namespace

namespace {

// A window dragged to size gives a new drawable every frame: the warning is written when the
// choice becomes unsupported, not on every frame of the drag.
TEST(AspectRatioCalculator, WarnsOnceWhileAWindowIsDraggedThroughUnsupportedSizes) {
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Screen::ReportResolution({540, 960, 60});
    Engine::GameObject::Create("Calculator").AddComponent<AspectRatioCalculator>();
    // Nine sizes with ratios from 1.667 to 1.733, all unsupported, stand for nine frames of a
    // drag.
    for (int width = 1000; width <= 1040; width += 5) {
        Screen::ReportResolution({width, 600, 60});
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // The one warning belongs to the first size of the drag, 1000 / 600.
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "Current Ratio = 1.6666666 (Unsupported)"));
    // Passing through a supported shape arms the warning again, so the size that warned before
    // warns a second time.
    Screen::ReportResolution({540, 960, 60});
    Screen::ReportResolution({1000, 600, 60});
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "unsupported again after a supported shape";
}

}  // namespace
