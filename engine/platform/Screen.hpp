#pragma once

#include <optional>
#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/core/Signal.hpp"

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
// display's resolution (on a desktop the window's drawable, the whole area the game may fill), the
// safe area and the orientation. The run loop reports them (the window each frame, headless runs
// their --window-size, else the default portrait view); the game reads them.
class Screen : public Subsystem {
public:
    // The view headless runs report: the window's starting size.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    explicit Screen(Runtime& runtime);

    static int width();
    static int height();
    // The drawable the game fills (its width and height in pixels) and the display's refresh rate.
    static Resolution currentResolution();
    // The part of the view not covered by notches or rounded corners: all of it on a desktop.
    static PixelRect safeArea();
    // Portrait when the resolution is at least as high as it is wide, else landscape (a desktop
    // cannot tell left from right: LandscapeLeft). Follows the view while no resolution is known.
    static ScreenOrientation orientation();
    // The computer's model as the firmware names it (e.g. "ThinkPad X1"), or "Desktop".
    static const std::string& deviceModel();

    // The view is width x height pixels on a display in that mode; the safe area is the whole view
    // and the orientation follows the view's shape.
    static void Report(int viewWidth, int viewHeight, Resolution display);
    // The resolution alone, before the view is fitted into it: a resolution of another width or
    // height than the last one sends resolutionChanged (a resized or fullscreen window).
    static void ReportResolution(Resolution display);
    static Signal<>& resolutionChanged();
    // A view with parts covered (a notch, rounded corners, a simulated device): the safe area, in view
    // pixels, clipped to the view. Kept across Reports of the same view size; a new size drops it.
    static void ReportSafeArea(PixelRect safeArea);
    // A device that reports its orientation itself (a simulated phone held sideways): the answer of
    // orientation() until a resolution of another size is reported.
    static void ReportOrientation(ScreenOrientation orientation);

private:
    static Screen& Current();

    int width_ = DefaultWidth;
    int height_ = DefaultHeight;
    Resolution resolution_{DefaultWidth, DefaultHeight, 60};
    bool hasSafeArea_ = false;
    PixelRect safeArea_;
    Signal<> resolutionChanged_;
    std::optional<ScreenOrientation> reportedOrientation_;
};

}  // namespace Engine
