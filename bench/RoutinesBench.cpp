#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/routines/Timing.hpp"

using namespace Engine;

namespace {

Routine EveryFrame(std::int64_t& work) {
    for (;;) {
        ++work;
        co_yield Timing::WaitForOneFrame;
    }
}

Routine Periodic(std::int64_t& work, float seconds) {
    for (;;) {
        ++work;
        co_yield Timing::WaitForSeconds(seconds);
    }
}

Routine UntilFlagFlips(std::int64_t& work, const bool& flag) {
    for (;;) {
        ++work;
        const bool seen = flag;
        co_yield Timing::WaitUntilTrue([&flag, seen] { return flag != seen; });
    }
}

Routine CallsNested(std::int64_t& work) {
    for (;;) {
        ++work;
        co_yield Timing::WaitUntilDone(Periodic(work, 0.05f));
    }
}

Routine Short(std::int64_t& work, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++work;
        co_yield Timing::WaitForOneFrame;
    }
}

// A match's worth of routines: per-frame, timed, polling a condition, and callers holding on a
// nested routine (which never ends here, so the caller stays held), in both frame segments.
void StartMix(int count, std::int64_t& work, const bool& flag) {
    for (int i = 0; i < count; ++i) {
        const Segment segment = i % 10 == 9 ? Segment::EndOfFrame : Segment::Update;
        switch (i % 4) {
            case 0:
                Timing::RunCoroutine(EveryFrame(work), segment, "Per Frame");
                break;
            case 1:
                Timing::RunCoroutine(Periodic(work, 0.1f + 0.001f * static_cast<float>(i % 50)), segment,
                                     "Timed");
                break;
            case 2:
                Timing::RunCoroutine(UntilFlagFlips(work, flag), segment);
                break;
            default:
                Timing::RunCoroutine(CallsNested(work), segment, "Nested");
                break;
        }
    }
}

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// Steady state: nothing starts or ends; one Runtime frame with the scheduler ticking every routine.
void BM_RoutinesSteadyFrame(benchmark::State& state) {
    Runtime runtime;
    std::int64_t work = 0;
    bool flag = false;
    StartMix(static_cast<int>(state.range(0)), work, flag);
    runtime.StepFrames(120);
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        flag = !flag;
        runtime.Step();
    }
    ReportAllocations(state, before);
    state.counters["routines"] =
        static_cast<double>(runtime.GetSubsystem<Timing>().Scheduler().RunningCount());
    benchmark::DoNotOptimize(work);
}
BENCHMARK(BM_RoutinesSteadyFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A running match also starts and ends routines: 50 short ones start every frame and as many
// end, on top of the steady mix. Frames, slots, order entries and tags must all be recycled.
void BM_RoutinesFrameWithChurn(benchmark::State& state) {
    Runtime runtime;
    std::int64_t work = 0;
    bool flag = false;
    StartMix(static_cast<int>(state.range(0)), work, flag);
    const auto churn = [&work] {
        for (int i = 0; i < 50; ++i) {
            Timing::RunCoroutine(Short(work, 5), Segment::Update, "Short Lived");
        }
    };
    for (int frame = 0; frame < 120; ++frame) {
        churn();
        runtime.Step();
    }
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        flag = !flag;
        churn();
        runtime.Step();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(work);
}
BENCHMARK(BM_RoutinesFrameWithChurn)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
