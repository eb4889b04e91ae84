/*
 * Measures the time and heap allocations of an EVM invoke in two forms: an action that reaches ten
 * listeners and a function that returns a value. Each benchmark subscribes ten meters to the same
 * topic, notes the allocation count, runs the timed loop and hands the earlier count to
 * ReportAllocations. The count covers the whole process, so no other work belongs between the two
 * readings.
 */
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.hpp"
#include "engine/core/Runtime.hpp"
#include "game/framework/EVM.hpp"

namespace {

class Meter {
public:
    enum class Topic { Measured };
    // A friend defined inside the class is found only through its argument's type, so it is called
    // unqualified with a Topic.
    friend constexpr std::string_view ToMemberName(Topic /*topic*/) { return "Measured"; }

    void Answer(const int& value, const float& scale) {
        // With the benchmark's arguments 1 and 1.0f each call adds 2, so both arguments have to
        // arrive for the total to be right.
        total_ += static_cast<std::uint64_t>(value) + (scale > 0 ? 1 : 0);
    }
    int Best() const { return static_cast<int>(total_); }
    std::uint64_t total() const { return total_; }

private:
    std::uint64_t total_ = 0;
};

// Call straight after the timed loop: the counter is read first, before storing results can
// allocate, and the iteration count is complete by then.
void ReportAllocations(benchmark::State& state, std::uint64_t allocationsBefore, std::size_t listeners) {
    const std::uint64_t allocations = Bench::AllocationCount() - allocationsBefore;
    state.counters["allocations_per_invoke"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["listeners"] = static_cast<double>(listeners);
}

// One two-argument action reaching ten listeners.
void BM_EVMInvokeActionOnTenListeners(benchmark::State& state) {
    Engine::Runtime runtime;
    std::array<Meter, 10> meters;
    const EVMEnumCollection topic = EVM::Concat(Meter::Topic::Measured);
    for (Meter& meter : meters) {
        EVM::SubscribeTo(&meter, topic, EVM::CustomDelegate<int, float>::Bind<&Meter::Answer>(&meter), true);
    }
    // One invoke ahead of the count keeps first-call set-up out of the average.
    EVM::Invoke("bench", topic, 1, 1.0f);

    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        // The topic is built again on every pass instead of reusing the one above, so the figures
        // include Concat as well as Invoke.
        EVM::Invoke("bench", EVM::Concat(Meter::Topic::Measured), 1, 1.0f);
    }
    ReportAllocations(state, allocationsBefore, meters.size());
    benchmark::DoNotOptimize(meters[9].total());
}
BENCHMARK(BM_EVMInvokeActionOnTenListeners);

// A function topic answering its last listener.
void BM_EVMInvokeFunctionOnTenListeners(benchmark::State& state) {
    Engine::Runtime runtime;
    std::array<Meter, 10> meters;
    for (Meter& meter : meters) {
        EVM::SubscribeTo(&meter, EVM::Concat(Meter::Topic::Measured),
                         EVM::CustomFunction<int>::Bind<&Meter::Best>(&meter), true);
    }
    // Nothing is invoked before this reading, so whatever the first call allocates is part of the
    // average.
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        // The result has no other use, so it is passed on to keep the call from being optimised
        // away. No action runs here, so Best returns 0 each time.
        benchmark::DoNotOptimize(EVM::Invoke<int>("bench", EVM::Concat(Meter::Topic::Measured)));
    }
    ReportAllocations(state, allocationsBefore, meters.size());
}
BENCHMARK(BM_EVMInvokeFunctionOnTenListeners);

}  // namespace
