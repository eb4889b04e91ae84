#include "engine/platform/GameWindow.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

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
    if (forced != nullptr && (std::strcmp(forced, "dummy") == 0 || std::strcmp(forced, "offscreen") == 0)) {
        return false;
    }
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr && forced == nullptr) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

GameWindow::GameWindow(const WindowSettings& settings) : window_(nullptr, SDL_DestroyWindow) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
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
    if (context_ == nullptr) {
        throw SdlFailure("cannot create an OpenGL 3.3 context");
    }
    vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
}

GameWindow::~GameWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
}

PlatformEvents GameWindow::PollEvents() {
    PlatformEvents events;
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    const float width = static_cast<float>(std::max(windowWidth, 1));
    const float height = static_cast<float>(std::max(windowHeight, 1));
    const auto add = [&events](PlatformEvents::Pointer::Kind kind, float x, float y) {
        if (events.pointerCount < static_cast<int>(events.pointers.size())) {
            events.pointers[static_cast<std::size_t>(events.pointerCount++)] = {kind, x, y};
        }
    };
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        const bool mouse = (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
                           event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT;
        if (event.type == SDL_QUIT) {
            events.quit = true;
        } else if (mouse) {
            add(event.type == SDL_MOUSEBUTTONDOWN ? PlatformEvents::Pointer::Kind::Down
                                                  : PlatformEvents::Pointer::Kind::Up,
                static_cast<float>(event.button.x) / width, static_cast<float>(event.button.y) / height);
        } else if (event.type == SDL_MOUSEMOTION && event.motion.which != SDL_TOUCH_MOUSEID) {
            events.pointerMoved = true;
            events.moveX = static_cast<float>(event.motion.x) / width;
            events.moveY = static_cast<float>(event.motion.y) / height;
        } else if (event.type == SDL_FINGERMOTION) {
            events.pointerMoved = true;
            events.moveX = event.tfinger.x;
            events.moveY = event.tfinger.y;
        } else if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP) {
            add(event.type == SDL_FINGERDOWN ? PlatformEvents::Pointer::Kind::Down
                                             : PlatformEvents::Pointer::Kind::Up,
                event.tfinger.x, event.tfinger.y);
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_SPACE) {
                add(PlatformEvents::Pointer::Kind::Tap, 0.5f, 0.5f);
            } else if (key == SDLK_ESCAPE) {
                events.quit = true;
            } else if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) &&
                                           (event.key.keysym.mod & KMOD_ALT) != 0)) {
                ToggleFullscreen();
            }
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    events.quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    events.focusLost = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    events.focusGained = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    events.minimized = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    events.restored = true;
                    break;
                default:
                    break;
            }
        }
    }
    return events;
}

void GameWindow::ToggleFullscreen() {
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
