/*
 * Measures drawing a screen of text labels through the overlay into an offscreen GL framebuffer,
 * and separately the baking of the font atlas. Both overlay benchmarks share one function and
 * differ only in how often the score text changes, so comparing them shows what a changed text
 * costs. The Runtime is there for the labels' objects but is never stepped, so the timed work is
 * the overlay's own.
 */
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/AllocationCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/OffscreenGlContext.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/TextOverlay.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/TextLabel.hpp"

namespace {

const std::filesystem::path kFontFile =
    std::filesystem::path(PILLARHOP_SOURCE_CONTENT_DIR) / "fonts" / "Comfortaa-Bold.ttf";

// A match screen's texts on a 540x960 offscreen framebuffer: the score (changed every
// `scoreEvery` frames, 0 = never), the coins, a rich-text hint and a few more. Time per overlay
// frame (CPU and llvmpipe together, the glFinish included), draw calls and heap allocations per
// frame once the first frames have laid everything out.
void OverlayFrames(benchmark::State& state, int scoreEvery) {
    // Declared first so that it is destroyed last, after the overlay that draws with it. Where no
    // context can be made, the benchmark is reported as skipped and the others still run.
    std::unique_ptr<Engine::OffscreenGlContext> context;
    try {
        context = std::make_unique<Engine::OffscreenGlContext>(540, 960);
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
        return;
    }
    Engine::TextOverlay overlay(kFontFile);
    Engine::Runtime runtime;
    std::vector<Engine::TextLabel*> labels;
    const char* texts[] = {"0",
                           "Coins 42",
                           "<color=#ffd040>Tap</color> to jump",
                           "Perfect!",
                           "Level 1-3",
                           "Best 120",
                           "Réessaie à côté…",
                           "x2"};
    for (int i = 0; i < 8; ++i) {
        Engine::GameObject& object = Engine::GameObject::Create("Label");
        Engine::TextLabel& text = object.AddComponent<Engine::TextLabel>();
        text.SetText(texts[i]);
        Engine::ScreenLabel& label = object.AddComponent<Engine::ScreenLabel>();
        // Spreads the labels evenly down the screen, from 0.9 for the score to 0.2 for the eighth.
        label.anchor = {0.5f, 0.9f - 0.1f * static_cast<float>(i)};
        label.fontSize = i == 0 ? 96.0f : 40.0f;
        labels.push_back(&text);
    }
    const Engine::Viewport viewport{0, 0, 540, 960};
    int score = 0;
    std::int64_t frame = 0;
    char digits[16];
    auto draw = [&] {
        // Testing for a positive interval first also keeps 0 from reaching the modulo.
        if (scoreEvery > 0 && frame % scoreEvery == 0) {
            // Formats into a stack buffer, so the number itself adds no heap allocation to the
            // count. to_chars writes no terminator, hence the explicit length; 16 characters hold
            // any 32-bit int.
            const auto end = std::to_chars(digits, digits + sizeof digits, ++score).ptr;
            labels[0]->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        }
        overlay.Render(viewport);
        ++frame;
    };
    for (int i = 0; i < 60; ++i) {
        draw();
    }
    // Waits for the warm-up's drawing to finish, or the first measured frame would pay for it.
    glFinish();

    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        draw();
        // GL may return before the drawing is done; waiting here puts each frame's rendering
        // inside its own time.
        glFinish();
    }
    const auto allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore);
    state.counters["draw_calls"] = overlay.drawCalls();
    state.counters["allocations_per_frame"] = allocations / static_cast<double>(state.iterations());
}

void BM_TextOverlayStillTexts(benchmark::State& state) {
    OverlayFrames(state, 0);
}
BENCHMARK(BM_TextOverlayStillTexts)->Unit(benchmark::kMicrosecond);

void BM_TextOverlayScoreEveryFrame(benchmark::State& state) {
    OverlayFrames(state, 1);
}
BENCHMARK(BM_TextOverlayScoreEveryFrame)->Unit(benchmark::kMicrosecond);

// Reading the font and baking its atlas, what the overlay's construction costs.
void BM_FontAtlasBake(benchmark::State& state) {
    for (auto _ : state) {
        // Built and destroyed on every pass, so no bake profits from the one before.
        Engine::FontAtlas atlas(kFontFile);
        benchmark::DoNotOptimize(atlas.pixels().data());
    }
}
BENCHMARK(BM_FontAtlasBake)->Unit(benchmark::kMillisecond);

}  // namespace
