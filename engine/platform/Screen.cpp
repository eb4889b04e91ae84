/*
 * Keeps what is reported about the view and the display and answers the game's questions from it.
 * Report() stores the view size and passes the display on to ReportResolution(), which tells the
 * listeners. A new view size drops the reported safe area and a new resolution size drops the
 * reported orientation, so both have to be reported after the size they belong to.
 */
#include "engine/platform/Screen.hpp"

#include <algorithm>
#include <fstream>

namespace Engine {

namespace {

// Takes the first line without its trailing spaces and carriage returns. A missing, unreadable or
// blank file gives "Desktop".
std::string ReadDeviceModel() {
    std::ifstream file("/sys/class/dmi/id/product_name");
    std::string model;
    if (file && std::getline(file, model)) {
        while (!model.empty() && (model.back() == ' ' || model.back() == '\r')) {
            model.pop_back();
        }
    }
    return model.empty() ? std::string("Desktop") : model;
}

}  // namespace

Screen::Screen(Runtime& /*runtime*/) {}

Screen& Screen::Current() {
    return Runtime::Current().GetSubsystem<Screen>();
}

int Screen::width() {
    return Current().width_;
}

int Screen::height() {
    return Current().height_;
}

Resolution Screen::currentResolution() {
    return Current().resolution_;
}

PixelRect Screen::safeArea() {
    const Screen& screen = Current();
    if (screen.hasSafeArea_) {
        return screen.safeArea_;
    }
    return {0.0f, 0.0f, static_cast<float>(screen.width_), static_cast<float>(screen.height_)};
}

ScreenOrientation Screen::orientation() {
    const Screen& screen = Current();
    if (screen.reportedOrientation_) {
        return *screen.reportedOrientation_;
    }
    // A resolution with a zero or negative side counts as unknown. A square one is Portrait.
    const bool known = screen.resolution_.width > 0 && screen.resolution_.height > 0;
    const int width = known ? screen.resolution_.width : screen.width_;
    const int height = known ? screen.resolution_.height : screen.height_;
    return height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

const std::string& Screen::deviceModel() {
    // Read once per process and shared by all Runtimes, so the returned reference stays valid when
    // a Runtime ends.
    static const std::string model = ReadDeviceModel();
    return model;
}

void Screen::Report(int viewWidth, int viewHeight, Resolution display) {
    Screen& screen = Current();
    // Has to be compared before the new size is stored below.
    if (viewWidth != screen.width_ || viewHeight != screen.height_) {
        screen.hasSafeArea_ = false;
    }
    screen.width_ = viewWidth;
    screen.height_ = viewHeight;
    ReportResolution(display);
}

void Screen::ReportResolution(Resolution display) {
    Screen& screen = Current();
    const bool changed =
        display.width != screen.resolution_.width || display.height != screen.resolution_.height;
    // Stored before the signal, so listeners already read the new resolution, and through Report()
    // the new view size too. A change of refresh rate alone is stored without a signal.
    screen.resolution_ = display;
    if (changed) {
        screen.reportedOrientation_.reset();
        screen.resolutionChanged_.Emit();
    }
}

Signal<>& Screen::resolutionChanged() {
    return Current().resolutionChanged_;
}

void Screen::ReportSafeArea(PixelRect safeArea) {
    Screen& screen = Current();
    const float width = static_cast<float>(screen.width_);
    const float height = static_cast<float>(screen.height_);
    const float left = std::clamp(safeArea.x, 0.0f, width);
    const float bottom = std::clamp(safeArea.y, 0.0f, height);
    // The lower bound keeps a negative width from giving a right edge left of the left one. In a
    // 540x960 view, x -10, y 40, width 600, height 900 becomes x 0, y 40, width 540, height 900.
    const float right = std::clamp(safeArea.x + safeArea.width, left, width);
    const float top = std::clamp(safeArea.y + safeArea.height, bottom, height);
    screen.safeArea_ = {left, bottom, right - left, top - bottom};
    screen.hasSafeArea_ = true;
}

void Screen::ReportOrientation(ScreenOrientation orientation) {
    Current().reportedOrientation_ = orientation;
}

}  // namespace Engine
