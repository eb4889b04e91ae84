/*
 * Plays a run without a window. The script is read and the session built first, then the optional
 * helpers around it: event log, bot or preview, screenshot and sound recorder. Each turn of the
 * loop looks for a quit, feeds input, steps the runtime one frame and then tests the reasons to
 * stop. Afterwards the render hooks come off, the log and sound are finished, and the result is 1
 * when an asked screenshot was missed, otherwise the application's exit code.
 */
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/AudioRecorder.hpp"
#include "app/QuitSignals.hpp"
#include "app/RunLoops.hpp"
#include "app/ScreenshotTaker.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/GameWindow.hpp"
#include "engine/platform/OffscreenGlContext.hpp"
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
#include "game/tools/EventWatch.hpp"
#include "game/tools/InputScript.hpp"
#include "game/tools/LevelPreview.hpp"
#include "game/tools/MatchSummary.hpp"

int RunHeadless(const LaunchOptions& options) {
    CatchQuitSignals();
    std::optional<InputScript> script;
    if (options.script) {
        script = InputScript::Load(*options.script);
    }
    GameSession session(options.session);
    Engine::Runtime& runtime = session.runtime();
    std::unique_ptr<EventLog> log;
    if (options.events) {
        log = std::make_unique<EventLog>(*options.events, false);
    }
    std::unique_ptr<EventWatch> until;
    if (options.until) {
        until = std::make_unique<EventWatch>(*options.until);
    }
    auto summary = std::make_unique<MatchSummary>();
    std::unique_ptr<AutoplayBot> bot;
    std::unique_ptr<LevelPreview> preview;
    if (options.session.preview) {
        // The preview plays on by itself: its own bot, no end at a match's end.
        preview = std::make_unique<LevelPreview>(
            session,
            LevelPreview::Options{.opening = *options.session.preview, .autoplay = options.autoplay});
    } else if (options.autoplay) {
        bot = std::make_unique<AutoplayBot>(session.content());
        // The bot works the menus when no match was given on the command line; the loop reads this
        // flag again after each match.
        bot->pressesMenus = !options.session.match;
        bot->acceptsRevive = true;
    }
    // Only a screenshot needs drawing headless: an offscreen context, drawn on the due frame alone.
    ScreenshotTaker screenshot(options.screenshot, options.screenshotFrames);
    AudioRecorder recorder(options.audioOut, runtime, options.frames);
    std::unique_ptr<Engine::OffscreenGlContext> context;
    std::unique_ptr<Engine::GameView> view;
    std::optional<Engine::Runtime::HookId> drawHook;
    const Engine::WindowSettings defaultSize;
    const int drawableWidth = options.windowSize ? options.windowSize->first : defaultSize.width;
    const int drawableHeight = options.windowSize ? options.windowSize->second : defaultSize.height;
    if (options.windowSize) {
        Engine::Screen::ReportResolution({drawableWidth, drawableHeight, 60});
    }
    // The view fitted to the game's shape, which the game may change as it measures the drawable.
    const auto fitView = [drawableWidth, drawableHeight] {
        const Engine::Vector2 shape = Engine::CanvasScaler::canvasSize();
        const Engine::Viewport viewport =
            Engine::GameView::Letterbox(drawableWidth, drawableHeight, shape.x, shape.y);
        Engine::Screen::Report(viewport.width, viewport.height, {drawableWidth, drawableHeight, 60});
        return viewport;
    };
    std::optional<Engine::Runtime::HookId> fitHook;
    if (options.windowSize) {
        fitHook = runtime.AddHook(Engine::FramePhase::Render, [&fitView] { fitView(); });
    }
    if (screenshot.wanted()) {
        context = std::make_unique<Engine::OffscreenGlContext>(drawableWidth, drawableHeight);
        view =
            std::make_unique<Engine::GameView>(session.contentFolder(), session.content().screenFont().file);
        // Runs in every Render phase but draws when a screenshot is due. It holds references to
        // locals of this function, so it must be removed before they go.
        drawHook = runtime.AddHook(Engine::FramePhase::Render, [&] {
            if (screenshot.Due()) {
                const Engine::Viewport viewport =
                    options.windowSize ? fitView()
                                       : Engine::Viewport{0, 0, context->width(), context->height()};
                view->Draw(context->width(), context->height(), viewport);
                screenshot.AfterDraw(viewport);
            }
        });
    }
    // --frames 3 steps for frame 0, 1 and 2; without it the run goes on until one of the breaks
    // below.
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (QuitSignalled()) {
            Engine::Log::Info(std::string("Quitting on ") + QuitSignalName());
            break;
        }
        if (Engine::Application::quitRequested()) {
            break;
        }
        if (script) {
            // The count still stands at the last frame, so the script gets the number of the one
            // about to run: 120 when 119 are done.
            script->Apply(Engine::Time::frameCount() + 1);
        }
        if (bot) {
            bot->BeforeFrame();
        }
        if (preview) {
            preview->BeforeFrame(Engine::Time::realtimeSinceStartupAsDouble());
        }
        runtime.Step();
        if (log) {
            log->CheckWritten();
        }
        if (until && until->seen()) {
            break;
        }
        if (screenshot.taken() && !options.frames) {
            break;
        }
        if (summary->over() && !preview) {
            // A match end ends the run - unless the bot has frames left to play: from the menu it
            // presses through the views, given a match it takes the revive or plays it again. A screenshot
            // still to come keeps the end on screen.
            const bool screenshotPending = screenshot.wanted() && !screenshot.taken();
            // Without a bot, or without a frame limit, one match is the whole run. The continue
            // still goes through ++frame and the quit checks, and the old summary stays over, so
            // this branch comes back each turn until the picture is taken or the frames run out.
            if (!bot || !options.frames) {
                if (screenshotPending) {
                    continue;
                }
                break;
            }
            std::printf("%s\n", summary->Line().c_str());
            // A death with the revive on offer goes on once the bot has taken it.
            const bool revives = summary->result() == "death" &&
                                 GameplaySceneManager::sensibleDataOnClientSettings()->reviveAvailable;
            // revives had to be read from the old summary before it is replaced; the new one
            // follows the next match or the rest of a revived one.
            summary = std::make_unique<MatchSummary>();
            // A bot that works the menus finds its own way on, and a revive continues the same
            // course. What is left, such as a finished level or a death without a revive, needs a
            // new load, asked for once the rewards are settled.
            if (!bot->pressesMenus && !revives) {
                // The next course at once: a level end still paying its bonuses pays them now.
                PendingRewards::SettleAll();
                GameplaySceneManager::sensibleDataOnClientSettings()->SetPreEventLaunchConditions(
                    GameEvent::LevelLoad);
            }
        }
    }
    if (drawHook) {
        runtime.RemoveHook(*drawHook);
    }
    if (fitHook) {
        runtime.RemoveHook(*fitHook);
    }
    if (log) {
        log->Finish();
    }
    preview.reset();
    // Matches that ended earlier in a bot's run were printed in the loop, so this line is for the
    // last one, which may have been cut short.
    if (options.session.match || bot) {
        std::printf("%s\n", summary->Line().c_str());
    }
    recorder.Finish();
    // For example, --at-frame 500 with --frames 300 stops too early and returns 1, whatever exit
    // code the game asked for.
    if (screenshot.wanted() && !screenshot.taken()) {
        std::fprintf(stderr, "pillarhop: the run ended before frame %lld, so no screenshot was taken\n",
                     static_cast<long long>(screenshot.pendingFrame()));
        return 1;
    }
    return Engine::Application::exitCode();
}
