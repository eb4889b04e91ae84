/*
 * Measures the time and heap allocations of one event bus send, with ten handlers and with none
 * for the name. Both benchmarks register their listeners, send once before counting, then read the
 * process-wide allocation count on each side of the timed loop. The difference divided by the
 * iterations is the reported figure.
 */
#include <array>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.hpp"
#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Runtime.hpp"

namespace {

class Counter {
public:
    // Gives each handler a visible effect: "Level Load" has ten characters, so every send adds 10
    // to each total.
    void Answer(const Engine::GameEventMessage& message) { total_ += message.name.size(); }
    std::uint64_t total() const { return total_; }

private:
    std::uint64_t total_ = 0;
};

// One send reaching ten handlers, as "Level Load" does in a match. The name is a string_view of a
// literal, the way game code sends.
void BM_UIEventBusSendToTenHandlers(benchmark::State& state) {
    Engine::Runtime runtime;
    std::array<Counter, 10> counters;
    for (Counter& counter : counters) {
        Engine::UIEventBus::AddListener<&Counter::Answer>("Level Load", &counter);
    }
    // Sent once outside the count, so whatever a first send sets up is not charged to the loop.
    Engine::UIEventBus::Send("Level Load");

    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        Engine::UIEventBus::Send("Level Load");
    }
    // Taken before the results are stored, since filling state.counters can itself allocate.
    const std::uint64_t allocations = Bench::AllocationCount() - allocationsBefore;

    // Using a total after the loop keeps the compiler from treating the handlers' sums as unused.
    benchmark::DoNotOptimize(counters[9].total());
    state.counters["allocations_per_send"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["handlers"] = static_cast<double>(counters.size());
}
BENCHMARK(BM_UIEventBusSendToTenHandlers);

// A name nobody listens to: the look-up alone.
void BM_UIEventBusSendWithoutListeners(benchmark::State& state) {
    Engine::Runtime runtime;
    Counter counter;
    // Registered under another name, so the look-up misses on a bus that is not empty.
    Engine::UIEventBus::AddListener<&Counter::Answer>("Level Load", &counter);
    Engine::UIEventBus::Send("Input Lost");

    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        Engine::UIEventBus::Send("Input Lost");
    }
    const std::uint64_t allocations = Bench::AllocationCount() - allocationsBefore;
    state.counters["allocations_per_send"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UIEventBusSendWithoutListeners);

}  // namespace
