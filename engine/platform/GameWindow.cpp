/*
 * Owns the SDL window and its OpenGL context, and feeds SDL's event queue to the translator and
 * the controller list. Construction starts video, then makes the window and context, with a second
 * attempt without multisampling. Each frame the caller polls events, draws and swaps buffers.
 * Teardown runs in the opposite order, partly through the order in which the members are declared.
 */
#include "engine/platform/GameWindow.hpp"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/ui/CanvasScaler.hpp"

namespace Engine {

namespace {

std::runtime_error SdlFailure(const char* what) {
    return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

GameWindow::SdlVideo::SdlVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw SdlFailure("cannot start video");
    }
}

GameWindow::SdlVideo::~SdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::IsDisplayAvailable() {
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    // These drivers start without showing anything, so a successful start would prove nothing
    // about a display.
    if (forced != nullptr && (std::strcmp(forced, "dummy") == 0 || std::strcmp(forced, "offscreen") == 0)) {
        return false;
    }
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr && forced == nullptr) {
        return false;
    }
    // A trial start. SDL counts subsystem starts, so the matching quit leaves video running if
    // something else had already started it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

GameWindow::GameWindow(const WindowSettings& settings) : window_(nullptr, SDL_DestroyWindow) {
    // Without it some systems swallow the click that focuses the window, and a paused match would
    // take a second click to resume.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The attributes must be set before the window is made, since its pixel format is chosen then.
    // That is why a retry needs a new window and not just a new context.
    const auto open = [&](int samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window_.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        context_ = window_ ? SDL_GL_CreateContext(window_.get()) : nullptr;
    };
    // Smooth edges where the driver offers multisampling; a plain context otherwise.
    open(4);
    if (context_ == nullptr) {
        window_.reset();
        open(0);
    }
    if (!window_) {
        throw SdlFailure("cannot open the window");
    }
    // The destructor does not run when a constructor throws, but the finished members are still
    // destroyed, which closes the window and stops video.
    if (context_ == nullptr) {
        throw SdlFailure("cannot create an OpenGL 3.3 context");
    }
    vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    SDL_SetWindowMinimumSize(window_.get(), MinimumWidth, MinimumHeight);
}

GameWindow::~GameWindow() {
    // Runs before the members are destroyed, so the context goes while its window still exists.
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
}

PlatformEvents GameWindow::PollEvents(double seconds) {
    PlatformEvents events;
    int width = 0;
    int height = 0;
    // The translator gets the current window and canvas sizes before any event of this poll
    // reaches it.
    SDL_GetWindowSize(window_.get(), &width, &height);
    translator_.SetWindowSize(width, height);
    translator_.SetCanvasSize(CanvasScaler::canvasSize());
    translator_.BeginFrame(seconds);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The same field holds a device index in an added event and an instance id in a removed
        // one, matching what Open and Close expect.
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            controllers_.Open(event.cdevice.which);
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            controllers_.Close(event.cdevice.which);
        }
        translator_.Translate(event, events);
    }
    if (events.toggleFullscreen) {
        ToggleFullscreen();
    }
    return events;
}

void GameWindow::RumbleLastController() {
    if (const std::optional<SDL_JoystickID> controller = translator_.lastController()) {
        controllers_.Rumble(*controller, RumbleStrength, RumbleMilliseconds);
    }
}

void GameWindow::ToggleFullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of plain fullscreen, so either kind counts as
    // fullscreen here and is left by the toggle.
    const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::SwapBuffers() {
    SDL_GL_SwapWindow(window_.get());
}

Resolution GameWindow::DisplayMode() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return {};
    }
    return {mode.w, mode.h, mode.refresh_rate};
}

void GameWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_.get(), &width, &height);
}

}  // namespace Engine
