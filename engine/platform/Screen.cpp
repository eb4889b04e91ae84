#include "engine/platform/Screen.hpp"

#include <fstream>

namespace Engine {

namespace {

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
    return {0.0f, 0.0f, static_cast<float>(screen.width_), static_cast<float>(screen.height_)};
}

ScreenOrientation Screen::orientation() {
    const Screen& screen = Current();
    return screen.height_ >= screen.width_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

const std::string& Screen::deviceModel() {
    static const std::string model = ReadDeviceModel();
    return model;
}

void Screen::Report(int viewWidth, int viewHeight, Resolution display) {
    Screen& screen = Current();
    screen.width_ = viewWidth;
    screen.height_ = viewHeight;
    screen.resolution_ = display;
}

}  // namespace Engine
