#pragma once

#include <string>

#include "engine/core/Runtime.hpp"

namespace Engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// A rectangle in pixels, from the bottom-left of the game's view.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// What the display looks like to the game, per Runtime: the size of the view it draws into, the
// display's mode, the safe area and the orientation. The run loop reports them (the window each
// frame, headless runs the default portrait view once); the game reads them.
class Screen : public Subsystem {
public:
    // The view headless runs report: the window's starting size.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    explicit Screen(Runtime& runtime);

    static int width();
    static int height();
    static Resolution currentResolution();
    // The part of the view not covered by notches or rounded corners: all of it on a desktop.
    static PixelRect safeArea();
    static ScreenOrientation orientation();
    // The computer's model as the firmware names it (e.g. "ThinkPad X1"), or "Desktop".
    static const std::string& deviceModel();

    // The view is width x height pixels on a display in that mode; the safe area is the whole view
    // and the orientation follows the view's shape.
    static void Report(int viewWidth, int viewHeight, Resolution display);
    // A view with parts covered (a notch, rounded corners, a simulated device): the safe area, in view
    // pixels, clipped to the view. Kept across Reports of the same view size; a new size drops it.
    static void ReportSafeArea(PixelRect safeArea);

private:
    static Screen& Current();

    int width_ = DefaultWidth;
    int height_ = DefaultHeight;
    Resolution resolution_{DefaultWidth, DefaultHeight, 60};
    bool hasSafeArea_ = false;
    PixelRect safeArea_;
};

}  // namespace Engine
