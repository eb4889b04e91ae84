#pragma once

#include <array>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/platform/Screen.hpp"

namespace Engine {

struct WindowSettings {
    std::string title;
    int width = 540;
    int height = 960;
    bool vsync = true;
};

// What the platform reported since the last poll.
struct PlatformEvents {
    bool quit = false;
    bool focusLost = false;
    bool focusGained = false;
    bool minimized = false;
    bool restored = false;
    // The left mouse button and fingers going down and up, and Space presses (a tap at the centre),
    // in the order they came; touches arrive once (SDL's mouse copies are dropped). Positions are
    // fractions of the window, y down. Presses beyond the first few of one frame are dropped.
    struct Pointer {
        enum class Kind { Down, Up, Tap };
        Kind kind = Kind::Tap;
        float x = 0.5f;
        float y = 0.5f;
    };
    std::array<Pointer, 16> pointers{};
    int pointerCount = 0;
    // Where the mouse or a finger last moved to, fractions of the window.
    bool pointerMoved = false;
    float moveX = 0.5f;
    float moveY = 0.5f;
};

// A resizable SDL window with an OpenGL 3.3 core context, HiDPI aware.
class GameWindow {
public:
    // Throws std::runtime_error with SDL's reason when no window can be made.
    explicit GameWindow(const WindowSettings& settings);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // True when a video driver other than the dummy and offscreen ones can start.
    static bool IsDisplayAvailable();

    // Escape and closing the window ask to quit; F11 and Alt+Enter switch fullscreen on and off.
    PlatformEvents PollEvents();
    void ToggleFullscreen();
    void SwapBuffers();
    // Size of the drawable in pixels (larger than the window on HiDPI screens).
    void DrawableSize(int& width, int& height) const;
    // The mode of the display the window is on (zeros when SDL cannot tell).
    Resolution DisplayMode() const;
    bool HasVsync() const { return vsync_; }

private:
    struct SdlVideo {
        SdlVideo();
        ~SdlVideo();
    };

    SdlVideo video_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace Engine
