#include <algorithm>

#include <epoxy/gl.h>

#include "app/RunLoops.hpp"
#include "engine/core/Application.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/GameWindow.hpp"
#include "game/scenes/GameSession.hpp"

namespace {

// Real seconds since the previous call; the only clock the game reads, once per frame.
class FrameClock {
public:
    FrameClock() : last_(SDL_GetPerformanceCounter()) {}
    double Tick() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds =
            static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        return seconds;
    }

private:
    Uint64 last_;
};

void ClearFrame(Engine::GameWindow& window) {
    int width = 0;
    int height = 0;
    window.DrawableSize(width, height);
    glViewport(0, 0, width, height);
    glClearColor(0.45f, 0.72f, 0.93f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

int RunWindowed(const LaunchOptions& options) {
    Engine::GameWindow window{Engine::WindowSettings{}};
    GameSession session(options.session);
    Engine::Runtime& runtime = session.runtime();
    FrameClock clock;
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        const Engine::PlatformEvents events = window.PollEvents();
        if (events.focusLost) {
            Engine::Application::NotifyFocus(false);
        }
        if (events.minimized) {
            Engine::Application::NotifyPause(true);
        }
        if (events.restored) {
            Engine::Application::NotifyPause(false);
        }
        if (events.focusGained) {
            Engine::Application::NotifyFocus(true);
        }
        if (events.tap) {
            Engine::Input::PushTap();
        }
        if (events.quit || Engine::Application::quitRequested()) {
            break;
        }
        runtime.Step(clock.Tick());
        ClearFrame(window);
        window.SwapBuffers();
        if (!window.HasVsync()) {
            // Without vsync, hold the frame to the target rate instead of spinning.
            const int target = std::max(1, Engine::Application::targetFrameRate());
            SDL_Delay(static_cast<Uint32>(1000 / target));
        }
    }
    return Engine::Application::exitCode();
}
