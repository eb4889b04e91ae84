// A running match headless (physics, all game logic, no drawing): frame cost, heap allocations on
// frames without a landing and per landing, and an Endless run of the bot over ten thousand
// landings: memory growth, and the frame cost over its first and its last thousand landings.
// Run: build/bench/bench/pillarhop_bench --benchmark_filter=Match
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.hpp"
#include "bench/QuickRun.hpp"
#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Log.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/GameEvent.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"
#include "tests/support/SilentSounds.hpp"
#include "tests/support/ToneSounds.hpp"

namespace {

constexpr double megabyte = 1e6;
// Longer names than this are not held inside their strings: each takes a block of its own.
constexpr std::size_t inlineName = 15;

// Resident memory of this process in bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Heap bytes handed out and not given back, whoever asked for them: the arena's blocks and
// the large ones malloc maps on their own (a long list's buffer ends up there).
double HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// What the harness's event log holds: it keeps every send of the run (the game does not).
double EventLogBytes(const EventLog& log) {
    double bytes = static_cast<double>(log.entries().capacity() * sizeof(EventLog::Entry));
    for (const EventLog::Entry& entry : log.entries()) {
        bytes += entry.event.capacity() > inlineName ? static_cast<double>(entry.event.capacity() + 1) : 0.0;
    }
    return bytes;
}

// Heap bytes the harness's event log holds, as HeapBytesInUse counts them: its list's buffer and
// the names too long to be held inside their strings; a block's size and its header, as malloc
// keeps them.
double EventLogHeapBytes(const EventLog& log) {
    const auto block = [](const void* memory) {
        return static_cast<double>(malloc_usable_size(const_cast<void*>(memory)) + sizeof(std::size_t));
    };
    double bytes = log.entries().capacity() > 0 ? block(log.entries().data()) : 0.0;
    for (const EventLog::Entry& entry : log.entries()) {
        if (entry.event.capacity() > inlineName) {
            bytes += block(entry.event.data());
        }
    }
    return bytes;
}

// Counts landings and deaths so a frame can be told apart as one with or without a landing.
class LandingCounter {
public:
    LandingCounter() { Engine::UIEventBus::AddObserver<&LandingCounter::Record>(this); }
    ~LandingCounter() { Engine::UIEventBus::RemoveObserver<&LandingCounter::Record>(this); }
    int landings = 0;
    int deaths = 0;
    int sends = 0;
    bool gameOver = false;

private:
    void Record(const Engine::GameEventMessage& message) {
        ++sends;
        gameOver = gameOver || message.name == ToBusName(GameEvent::GameoverViewOpened);
        deaths += message.name == ToBusName(GameEvent::PlayerDeath) ? 1 : 0;
        if (message.name == ToBusName(GameEvent::NormalLanding) ||
            message.name == ToBusName(GameEvent::PerfectLanding)) {
            ++landings;
        }
    }
};

SessionOptions EndlessMatch() {
    SessionOptions options;
    options.match = MatchRequest{GameType::Endless, 0, 0};
    options.seed = 2026;
    return options;
}

// The allocations the harness's event log made for what it recorded since it held `entries`
// entries in `capacity` room: one when its list grew, one for each long name.
std::uint64_t EventLogAllocations(const EventLog& log, std::size_t entries, std::size_t capacity) {
    std::uint64_t made = log.entries().capacity() != capacity ? 1U : 0U;
    for (std::size_t i = entries; i < log.entries().size(); ++i) {
        made += log.entries()[i].event.capacity() > inlineName ? 1U : 0U;
    }
    return made;
}

// Heap allocations of the game's frames (the bot's planning before each frame is not counted, nor
// what the harness's event log takes to record the frame's sends), sorted into frames without
// any bus send and frames with a landing.
struct FrameAllocations {
    std::uint64_t quietFrames = 0;
    std::uint64_t quiet = 0;
    std::uint64_t landings = 0;
    std::uint64_t onLandings = 0;

    template <class StepFrame>
    void Count(const LandingCounter& counter, const EventLog& log, StepFrame step) {
        const int sendsBefore = counter.sends;
        const int landingsBefore = counter.landings;
        const std::size_t logEntries = log.entries().size();
        const std::size_t logCapacity = log.entries().capacity();
        const std::uint64_t before = Bench::AllocationCount();
        step();
        const std::uint64_t made =
            Bench::AllocationCount() - before - EventLogAllocations(log, logEntries, logCapacity);
        if (counter.sends == sendsBefore) {
            ++quietFrames;
            quiet += made;
        }
        if (counter.landings != landingsBefore) {
            landings += static_cast<std::uint64_t>(counter.landings - landingsBefore);
            onLandings += made;
        }
    }
    double PerQuietFrame() const {
        return quietFrames > 0 ? static_cast<double>(quiet) / static_cast<double>(quietFrames) : 0.0;
    }
    double PerLanding() const {
        return landings > 0 ? static_cast<double>(onLandings) / static_cast<double>(landings) : 0.0;
    }
};

// The game's frame with its sounds on the real mixer (tones in place of the sound files).
void BM_MatchFrame(benchmark::State& state) {
    Engine::LogCapture quiet;
    TestSupport::ToneSounds sounds;
    GameHarness game(EndlessMatch());
    sounds.Install();
    game.BootToGameplay();
    AutoplayBot bot(game.session().content());
    LandingCounter counter;
    game.Step(120);
    game.state().reviveAvailable = true;
    FrameAllocations allocations;
    // Only the game's frame is timed: the bot's planning before it is a player's thinking, and
    // emptying the captured log is the harness's housekeeping.
    double gameSeconds = 0.0;
    for (auto _ : state) {
        bot.BeforeFrame();
        allocations.Count(counter, game.events(), [&] {
            const auto start = std::chrono::steady_clock::now();
            game.Step();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            gameSeconds += seconds;
        });
        quiet.Clear();
    }
    state.counters["fps"] = static_cast<double>(state.iterations()) / gameSeconds;
    state.counters["allocs_per_quiet_frame"] = allocations.PerQuietFrame();
    state.counters["allocs_per_landing"] = allocations.PerLanding();
    state.counters["landings"] = counter.landings;
}
BENCHMARK(BM_MatchFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Bench::Scaled(3000, 300));

void BM_EndlessTenThousandLandings(benchmark::State& state) {
    const int landingsWanted = Bench::Scaled(10'000, 300);
    // The game's frame cost is compared over the first and the last thousand landings.
    const int landingsTimed = Bench::Scaled(1'000, 100);
    for (auto _ : state) {
        Engine::LogCapture quiet;
        GameHarness game(EndlessMatch());
        TestSupport::SilentSounds::Install();
        game.BootToGameplay();
        AutoplayBot bot(game.session().content());
        LandingCounter counter;
        game.Step(60);
        const double residentAtStart = ResidentBytes();
        const double heapAtStart = HeapBytesInUse();
        const double logAtStart = EventLogBytes(game.events());
        const double logHeapAtStart = EventLogHeapBytes(game.events());
        double residentAfterFirst = 0.0;
        const long maxFrames = 200L * landingsWanted;
        long frames = 0;
        // The first landings fill what is filled on first use (the routines' frame pool takes the
        // first landing's routines then); steady state is counted after them.
        constexpr int warmUpLandings = 100;
        FrameAllocations warmUp;
        FrameAllocations allocations;
        // Microseconds and frames of the game's own frames (the bot's planning before each is a
        // player's thinking, not the game's cost), over the first and the last landings.
        double firstMicros = 0.0;
        long firstFrames = 0;
        double lastMicros = 0.0;
        long lastFrames = 0;
        while (counter.landings < landingsWanted && frames < maxFrames) {
            if (counter.gameOver) {
                // The revive button of the game-over view, every time: one course must grow to the
                // full ten thousand landings, however often the bot falls.
                counter.gameOver = false;
                game.state().SetPreEventLaunchConditions(GameEvent::PlayerResurrectSuccess);
                game.state().reviveAvailable = true;
            }
            bot.BeforeFrame();
            const int landingsBefore = counter.landings;
            const auto start = std::chrono::steady_clock::now();
            (landingsBefore < warmUpLandings ? warmUp : allocations).Count(counter, game.events(), [&] {
                game.Step();
            });
            const double micros =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            if (landingsBefore < landingsTimed) {
                firstMicros += micros;
                ++firstFrames;
            } else if (landingsBefore >= landingsWanted - landingsTimed) {
                lastMicros += micros;
                ++lastFrames;
            }
            if (landingsBefore < landingsTimed && counter.landings >= landingsTimed) {
                residentAfterFirst = ResidentBytes();
            }
            ++frames;
            if ((frames & 1023) == 0) {
                quiet.Clear();
            }
        }
        const double eventLogGrowth = EventLogBytes(game.events()) - logAtStart;
        state.counters["landings"] = counter.landings;
        state.counters["deaths"] = counter.deaths;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["us_per_frame_first_1k_landings"] =
            firstFrames > 0 ? firstMicros / static_cast<double>(firstFrames) : 0.0;
        state.counters["us_per_frame_last_1k_landings"] =
            lastFrames > 0 ? lastMicros / static_cast<double>(lastFrames) : 0.0;
        state.counters["rss_growth_MB"] = (ResidentBytes() - residentAtStart) / megabyte;
        state.counters["rss_growth_after_1k_landings_MB"] = (ResidentBytes() - residentAfterFirst) / megabyte;
        state.counters["heap_growth_MB"] = (HeapBytesInUse() - heapAtStart) / megabyte;
        // The same without what the harness's event log took: what the game itself took.
        state.counters["game_heap_growth_MB"] =
            (HeapBytesInUse() - heapAtStart - (EventLogHeapBytes(game.events()) - logHeapAtStart)) / megabyte;
        // Of the heap's growth, what the harness's own event log took.
        state.counters["event_log_growth_MB"] = eventLogGrowth / megabyte;
        state.counters["allocs_per_quiet_frame"] = allocations.PerQuietFrame();
        state.counters["allocs_per_landing"] = allocations.PerLanding();
        state.counters["warm_up_quiet_allocs"] = static_cast<double>(warmUp.quiet);
        state.counters["warm_up_allocs_per_landing"] = warmUp.PerLanding();
    }
}
BENCHMARK(BM_EndlessTenThousandLandings)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
