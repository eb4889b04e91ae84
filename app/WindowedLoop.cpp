#include <algorithm>
#include <memory>
#include <string>

#include "app/GameIdentity.hpp"
#include "app/QuitSignals.hpp"
#include "app/RunLoops.hpp"
#include "app/ScreenshotTaker.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/GameWindow.hpp"
#include "engine/platform/Handheld.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/GameView.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/PendingRewards.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/EventLog.hpp"
#include "game/tools/LevelPreview.hpp"
#include "game/tools/MatchSummary.hpp"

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

    // Real seconds since the last Tick.
    double SinceTick() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - last_) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

private:
    Uint64 last_;
};

void ForwardPlatformEvents(const Engine::PlatformEvents& events) {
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
}

// With the frame's platform events: a new drawable size (a resize, fullscreen) may give the game
// another shape, so the frame lays itself out for it and the view is then fitted to it.
void ReportDrawable(const Engine::GameWindow& window) {
    int width = 0;
    int height = 0;
    window.DrawableSize(width, height);
    Engine::Screen::ReportResolution({width, height, window.DisplayMode().refreshRate});
}

}  // namespace

int RunWindowed(const LaunchOptions& options) {
    Engine::WindowSettings settings;
    settings.title = gameWindowTitle;
    if (options.windowSize) {
        settings.width = options.windowSize->first;
        settings.height = options.windowSize->second;
    }
    Engine::GameWindow window{settings};
    // After the window: SDL's own handlers for SIGINT and SIGTERM, set up with it, give way to ours.
    CatchQuitSignals();
    GameSession session(options.session);
    Engine::Runtime& runtime = session.runtime();
    Engine::Handheld::SetRumble([&window] { window.RumbleLastController(); });
    // The mix plays on the sound card; without one the game goes on silent, and the log says so.
    runtime.GetSubsystem<Engine::AudioSystem>().OpenDevice();
    Engine::GameView view(session.contentFolder(), session.content().screenFont().file);
    ScreenshotTaker screenshot(options.screenshot, options.screenshotFrames);
    std::unique_ptr<EventLog> log;
    if (options.events) {
        log = std::make_unique<EventLog>(*options.events, false);
    }
    const Engine::Runtime::HookId drawHook = runtime.AddHook(Engine::FramePhase::Render, [&] {
        int width = 0;
        int height = 0;
        window.DrawableSize(width, height);
        const Engine::Vector2 shape = Engine::CanvasScaler::canvasSize();
        const Engine::Viewport viewport = Engine::GameView::Letterbox(width, height, shape.x, shape.y);
        Engine::Screen::Report(viewport.width, viewport.height,
                               {width, height, window.DisplayMode().refreshRate});
        view.Draw(width, height, viewport);
        screenshot.AfterDraw(viewport);
    });
    // Watching the bot play: it presses play again after each match.
    std::unique_ptr<AutoplayBot> bot;
    std::unique_ptr<MatchSummary> summary;
    std::unique_ptr<LevelPreview> preview;
    if (options.session.preview) {
        preview = std::make_unique<LevelPreview>(
            session,
            LevelPreview::Options{.opening = *options.session.preview, .autoplay = options.autoplay});
    } else if (options.autoplay) {
        bot = std::make_unique<AutoplayBot>(session.content());
        bot->pressesMenus = !options.session.match;
        bot->acceptsRevive = true;
        summary = std::make_unique<MatchSummary>();
    }
    FrameClock clock;
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        const double seconds = clock.Tick();
        const Engine::PlatformEvents events = window.PollEvents(seconds);
        ForwardPlatformEvents(events);
        ReportDrawable(window);
        if (events.removedAudioDevice != 0) {
            runtime.GetSubsystem<Engine::AudioSystem>().DeviceRemoved(events.removedAudioDevice);
        }
        if (QuitSignalled()) {
            Engine::Log::Info(std::string("Quitting on ") + QuitSignalName());
            break;
        }
        if (events.quit || Engine::Application::quitRequested()) {
            break;
        }
        if (bot) {
            bot->BeforeFrame();
        }
        if (preview) {
            preview->BeforeFrame(Engine::Time::realtimeSinceStartupAsDouble());
        }
        runtime.Step(seconds);
        if (log) {
            log->CheckWritten();
        }
        window.SwapBuffers();
        if (summary && summary->over()) {
            // From the menu the bot presses through the views; given a match it takes the revive
            // on offer, or plays the match again.
            const bool revives = summary->result() == "death" &&
                                 GameplaySceneManager::sensibleDataOnClientSettings()->reviveAvailable;
            summary = std::make_unique<MatchSummary>();
            if (!bot->pressesMenus && !revives) {
                // The next course at once: a level end still paying its bonuses pays them now.
                PendingRewards::SettleAll();
                GameplaySceneManager::sensibleDataOnClientSettings()->SetPreEventLaunchConditions(
                    GameEvent::LevelLoad);
            }
        }
        if (!window.HasVsync()) {
            // Without vsync, hold the frame to the target rate (60 unless the game set one) instead of
            // spinning.
            const int target =
                Engine::Application::targetFrameRate() > 0 ? Engine::Application::targetFrameRate() : 60;
            const double left = 1.0 / target - clock.SinceTick();
            if (left > 0.001) {
                SDL_Delay(static_cast<Uint32>(left * 1000.0));
            }
        }
    }
    preview.reset();
    runtime.RemoveHook(drawHook);
    if (log) {
        log->Finish();
    }
    return Engine::Application::exitCode();
}
