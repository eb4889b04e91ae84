#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.hpp"
#include "engine/bus/UIEventBus.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "game/content/GameContent.hpp"
#include "game/level/EnvironmentLoader.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/scenes/LevelSceneBuilder.hpp"
#include "game/utils/GameSeeds.hpp"
#include "tests/support/LiveGameState.hpp"

namespace {

// The shipped level objects in an Endless match of the shipped content, without a bird: landings
// are the names the landing routine sends.
class EndlessCourse {
public:
    EndlessCourse() : content_(GameContent::DefaultFolder()) {
        SensibleDataGeneral& general =
            *TestSupport::SetLiveProgressFrom(content_.defaultProgress()).General();
        general.currentGameType = GameType::Endless;
        general.currentWorld = 0;
        general.currentLevel = 0;
        TestSupport::PublishMatchStateAtSavedLevel(state_);
        LevelSceneBuilder::Build(content_);
        GameSeeds::SetFixedSeed(7);
        runtime_.StepFrames(1);
        state_.SetPreEventLaunchConditions(GameEvent::LevelLoad);
        runtime_.StepFrames(2);
    }

    void Land() {
        ++state_.pillarReached;
        Engine::UIEventBus::Send("Pillar Reached");
        Engine::UIEventBus::Send("Pillar Reached2");
    }

    Engine::Runtime& runtime() { return runtime_; }

private:
    GameContent content_;
    SensibleDataOnClientSettings& state_ = content_.gameState();
    Engine::Runtime runtime_;
};

// One landing of an Endless match: a unit planned, what came within reach spawned (pillars,
// obstacles, coins with their tweens), what fell behind despawned, the backdrop advanced.
void BM_LevelEndlessLanding(benchmark::State& state) {
    EndlessCourse course;
    for (int i = 0; i < 20; ++i) {
        course.Land();
    }
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        course.Land();
    }
    const auto allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore);
    state.counters["allocations_per_landing"] = allocations / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelEndlessLanding);

// A frame of a running Endless course between landings: the course objects' tweens and bodies.
void BM_LevelCourseFrame(benchmark::State& state) {
    EndlessCourse course;
    course.runtime().StepFrames(30);
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        course.runtime().Step();
    }
    const auto allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore);
    state.counters["allocations_per_frame"] = allocations / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelCourseFrame);

}  // namespace
