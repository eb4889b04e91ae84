// A running match drawn through the offscreen OpenGL context (Mesa's llvmpipe here) at the game's
// two portrait sizes: frame time (median and 99th percentile, GPU work waited for), draw calls and
// triangles, and where a frame's CPU time goes: the fixed steps (physics with its contact
// callbacks and the fixed-step tweens), the rest of the game's frame, the renderer's submission and
// the wait for the rasteriser. Heap allocations of the renderer are counted to show they stay at
// zero. Run: pillarhop_bench --benchmark_filter=GlRender
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/AllocationCounter.hpp"
#include "bench/QuickRun.hpp"
#include "bench/Reviver.hpp"
#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/OffscreenGlContext.hpp"
#include "engine/render/Renderer.hpp"
#include "game/model/GameEvent.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"
#include "tests/support/SilentSounds.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

void BM_GlRenderMatchFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Engine::LogCapture quiet;
    SessionOptions options;
    options.match = MatchRequest{GameType::Endless, 0, 0};
    options.seed = 2026;
    GameHarness game(options);
    TestSupport::SilentSounds::Install();

    std::unique_ptr<Engine::OffscreenGlContext> context;
    try {
        context = std::make_unique<Engine::OffscreenGlContext>(width, height);
    } catch (const std::runtime_error& error) {
        state.SkipWithError((std::string("no offscreen GL context: ") + error.what()).c_str());
        return;
    }
    Engine::Renderer renderer(PILLARHOP_SOURCE_CONTENT_DIR);
    const Engine::Viewport viewport{0, 0, width, height};

    // The fixed steps are timed between a hook that runs before the physics world's and one that
    // runs after it: hooks run in the order they were added, and the world is made with the
    // gameplay scene.
    Engine::Runtime& runtime = game.session().runtime();
    if (Engine::PhysicsWorld::Find() != nullptr) {
        state.SkipWithError("the physics world exists before the timing hooks");
        return;
    }
    Clock::time_point fixedStart;
    double fixedMilliseconds = 0.0;
    const auto before = runtime.AddHook(Engine::FramePhase::FixedStep, [&] { fixedStart = Clock::now(); });
    game.BootToGameplay();
    const auto after = runtime.AddHook(Engine::FramePhase::FixedStep, [&] {
        fixedMilliseconds += MillisecondsBetween(fixedStart, Clock::now());
    });

    AutoplayBot bot(game.session().content());
    Bench::Reviver reviver(game);
    // Warm-up: every shader variant the driver compiles and every picture loaded on first use.
    for (int frame = 0; frame < 120; ++frame) {
        reviver.BeforeFrame();
        bot.BeforeFrame();
        game.Step();
        renderer.Render(viewport);
        quiet.Clear();
    }
    glFinish();
    const auto iterations = static_cast<std::size_t>(state.max_iterations);
    std::vector<double> frames;
    frames.reserve(iterations);
    double logic = 0.0;
    double fixed = 0.0;
    double submit = 0.0;
    double wait = 0.0;
    double drawCalls = 0.0;
    double triangles = 0.0;
    std::uint64_t renderAllocations = 0;
    for (auto _ : state) {
        reviver.BeforeFrame();
        bot.BeforeFrame();
        fixedMilliseconds = 0.0;
        const Clock::time_point start = Clock::now();
        game.Step();
        const Clock::time_point stepped = Clock::now();
        const std::uint64_t allocationsBefore = Bench::AllocationCount();
        renderer.Render(viewport);
        renderAllocations += Bench::AllocationCount() - allocationsBefore;
        const Clock::time_point submitted = Clock::now();
        glFinish();
        const Clock::time_point finished = Clock::now();

        const double frame = MillisecondsBetween(start, finished);
        state.SetIterationTime(frame / 1000.0);
        frames.push_back(frame);
        fixed += fixedMilliseconds;
        logic += MillisecondsBetween(start, stepped) - fixedMilliseconds;
        submit += MillisecondsBetween(stepped, submitted);
        wait += MillisecondsBetween(submitted, finished);
        drawCalls += renderer.stats().drawCalls;
        triangles += renderer.stats().triangles;
        quiet.Clear();
    }
    runtime.RemoveHook(before);
    runtime.RemoveHook(after);

    const auto count = static_cast<double>(frames.size());
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["fixed_step_ms"] = fixed / count;
    state.counters["logic_ms"] = logic / count;
    state.counters["draw_submit_ms"] = submit / count;
    state.counters["gpu_wait_ms"] = wait / count;
    state.counters["draw_calls"] = drawCalls / count;
    state.counters["triangles"] = triangles / count;
    state.counters["render_allocs_per_frame"] = static_cast<double>(renderAllocations) / count;
}
BENCHMARK(BM_GlRenderMatchFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Scaled(600, 30));

}  // namespace
