#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/platform/GameControllers.hpp"
#include "engine/platform/PlatformEvents.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/platform/SdlEventTranslator.hpp"

namespace Engine {

struct WindowSettings {
    std::string title;
    int width = 540;
    int height = 960;
    bool vsync = true;
};

// A resizable SDL window with an OpenGL 3.3 core context, HiDPI aware, and the game controllers.
// The click that gives the window the focus back is also a click: a paused match resumes on it.
class GameWindow {
public:
    // Half the default window: below it the texts grow too small to read.
    static constexpr int MinimumWidth = 270;
    static constexpr int MinimumHeight = 480;
    // A vibration on a controller: half strength, a fifth of a second.
    static constexpr float RumbleStrength = 0.5f;
    static constexpr std::uint32_t RumbleMilliseconds = 200;

    // Throws std::runtime_error with SDL's reason when no window can be made.
    explicit GameWindow(const WindowSettings& settings);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // True when a video driver other than the dummy and offscreen ones can start.
    static bool IsDisplayAvailable();

    // Drains SDL's events: input goes to Input (see SdlEventTranslator), controllers are opened
    // and closed as they come and go, F11 and Alt+Enter switch fullscreen on and off. seconds is
    // the real time since the previous poll, for held directions to repeat.
    PlatformEvents PollEvents(double seconds);
    // Rumbles the controller used last, if it can.
    void RumbleLastController();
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
    GameControllers controllers_;
    SdlEventTranslator translator_;
};

}  // namespace Engine
