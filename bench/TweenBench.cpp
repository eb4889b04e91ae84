/*
 * Measures the tween manager under a steady load of endless tweens, and the cost of one
 * short-lived tween. Each benchmark gets its manager from its own Runtime, warms it up by stepping
 * frames, then reads the allocation counter around the timed loop, so the reported allocations are
 * those of the steady state.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/tween/TweenManager.hpp"

namespace {

constexpr int TweenCount = 1000;

// 1,000 tweens running for ever (floats and vectors, Yoyo and Incremental loops, a few in
// sequences): time per frame and heap allocations per frame, once the pools are warm.
void BM_TweenFrameWithThousandRunningTweens(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::TweenManager& tweens = runtime.GetSubsystem<Engine::TweenManager>();
    // Sized once and never resized: the tweens' getters and setters refer straight to the
    // elements, and a reallocation would leave them dangling.
    std::vector<float> floats(TweenCount / 2);
    std::vector<Engine::Vector3> vectors(TweenCount / 2);
    for (float& value : floats) {
        // The capture refers to the vector's element, not to the loop's own reference, so it stays
        // valid after this pass.
        tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.75f)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetEase(Engine::Ease::InOutSine)
            .OnUpdate([] {})
            .Play();
    }
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        Engine::Vector3& value = vectors[i];
        auto tween = tweens
                         .To([&value] { return value; }, [&value](const Engine::Vector3& v) { value = v; },
                             Engine::Vector3{1.0f, 2.0f, 3.0f}, 1.25f)
                         .SetLoops(-1, Engine::LoopType::Incremental);
        // Every tenth vector tween, 50 of the 500, is appended to a sequence, and there the
        // sequence is played instead of the tween.
        if (i % 10 == 0) {
            tweens.CreateSequence().Append(tween).AppendCallback([] {}).SetLoops(-1).Play();
        } else {
            tween.Play();
        }
    }
    runtime.StepFrames(10);

    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        runtime.Step();
    }
    const auto allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore);
    state.counters["root_tweens"] = static_cast<double>(tweens.ActiveCount());
    state.counters["allocations_per_frame"] = allocations / static_cast<double>(state.iterations());
    // The rate is frames per second of measured time, and inverting it gives seconds per frame:
    // 500 frames in 1 second report 0.002.
    state.counters["frame_time"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenFrameWithThousandRunningTweens);

// Creating, playing and killing a tween in steady state: the pool hands back the same objects.
void BM_TweenCreatePlayKill(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::TweenManager& tweens = runtime.GetSubsystem<Engine::TweenManager>();
    float value = 0.0f;
    // One whole life of a tween: it is played, updated by a single step and then killed, so each
    // cycle gives back what it took before the next begins.
    auto cycle = [&] {
        auto tween = tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
                         .OnComplete([] {})
                         .Play();
        runtime.Step();
        tween.Kill();
    };
    // The first cycle may have to create the objects that later ones reuse, so it runs before the
    // count is read.
    cycle();

    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        cycle();
    }
    const auto allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore);
    state.counters["allocations_per_tween"] = allocations / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenCreatePlayKill);

}  // namespace
