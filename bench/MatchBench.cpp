// A running match headless (physics, all game logic, no drawing): frame cost, heap allocations on
// frames without a landing, and an Endless run of the bot: memory and frame cost at its start and
// end. Run: build/bench/bench/pillarhop_bench --benchmark_filter=Match
#include <chrono>
#include <fstream>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.hpp"
#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Log.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

// Resident memory of this process in bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Counts landings so a frame can be told apart as one with or without a landing.
class LandingCounter {
public:
    LandingCounter() { Engine::UIEventBus::AddObserver<&LandingCounter::Record>(this); }
    ~LandingCounter() { Engine::UIEventBus::RemoveObserver<&LandingCounter::Record>(this); }
    int landings = 0;
    int sends = 0;
    bool gameOver = false;

private:
    void Record(const Engine::GameEventMessage& message) {
        ++sends;
        gameOver = gameOver || message.name == "Gameover View Opened";
        if (message.name == "Pillar Reached" || message.name == "Perfect Landing") {
            ++landings;
        }
    }
};

// Stands for the mixer: the logging stand-in formats a line per call, which the game's own frame
// would not pay with real sound.
class SilentSounds : public Engine::SoundGroupBackend {
public:
    void PlaySound(std::string_view, float) override {}
    void RefillSoundGroupPool(std::string_view) override {}
    void MuteBus(std::string_view) override {}
    void UnmuteBus(std::string_view) override {}
    void ChangePlaylistByName(std::string_view, bool) override {}
};

SessionOptions EndlessMatch() {
    SessionOptions options;
    options.match = MatchRequest{GameType::Endless, 0, 0};
    options.seed = 2026;
    return options;
}

void BM_MatchFrame(benchmark::State& state) {
    Engine::LogCapture quiet;
    GameHarness game(EndlessMatch());
    Engine::SoundGroupPlayer::SetBackend(std::make_unique<SilentSounds>());
    game.BootToGameplay();
    AutoplayBot bot(game.session().content());
    LandingCounter counter;
    game.Step(120);
    game.state().reviveAvailable = true;
    std::uint64_t quietFrames = 0;
    std::uint64_t quietAllocations = 0;
    for (auto _ : state) {
        bot.BeforeFrame();
        // The game's frame alone: the bot is a player, not part of the game.
        const int sendsBefore = counter.sends;
        const std::uint64_t allocationsBefore = Bench::AllocationCount();
        game.Step();
        if (counter.sends == sendsBefore) {
            ++quietFrames;
            quietAllocations += Bench::AllocationCount() - allocationsBefore;
        }
        quiet.Clear();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_quiet_frame"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["landings"] = counter.landings;
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_EndlessTenThousandLandings(benchmark::State& state) {
    for (auto _ : state) {
        Engine::LogCapture quiet;
        GameHarness game(EndlessMatch());
        game.BootToGameplay();
        AutoplayBot bot(game.session().content());
        LandingCounter counter;
        // The game's frames alone: the bot's planning is a player's thinking, not the game's cost.
        const auto timeFrames = [&](int frames) {
            double micros = 0.0;
            for (int i = 0; i < frames; ++i) {
                bot.BeforeFrame();
                const auto start = std::chrono::steady_clock::now();
                game.Step();
                micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                              .count();
            }
            return micros / frames;
        };
        game.Step(60);
        const double memoryAtStart = ResidentBytes();
        const double costAtStart = timeFrames(600);
        const long maxFrames = 10'000L * 200L;
        long frames = 0;
        while (counter.landings < 10'000 && frames < maxFrames) {
            if (counter.gameOver) {
                // The revive button of the game-over view, every time: one course must grow to the
                // full ten thousand landings, however often the bot falls.
                counter.gameOver = false;
                game.state().SetPreEventLaunchConditions(GameEvent::PlayerResurrectSuccess);
                game.state().reviveAvailable = true;
            }
            bot.BeforeFrame();
            game.Step();
            ++frames;
            if ((frames & 1023) == 0) {
                quiet.Clear();
            }
        }
        const double costAtEnd = timeFrames(600);
        state.counters["landings"] = counter.landings;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["us_per_frame_start"] = costAtStart;
        state.counters["us_per_frame_end"] = costAtEnd;
        state.counters["memory_growth_MB"] = (ResidentBytes() - memoryAtStart) / 1e6;
    }
}
BENCHMARK(BM_EndlessTenThousandLandings)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
