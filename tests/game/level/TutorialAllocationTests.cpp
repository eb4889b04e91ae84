// Built into the allocation-counting test binary (see tests/CMakeLists.txt).
#include <cstdint>

#include <gtest/gtest.h>

#include "bench/AllocationCounter.hpp"
#include "tests/game/level/TutorialTestScene.hpp"

namespace {

using namespace TutorialTest;

class TutorialAllocations : public ::testing::Test, protected TutorialTestScene {};

// A first-level match as the hints live it: a level load, the match start, landings that fade hints
// in and out over the frames that follow, the match end and the exit. The first match warms what
// the bus and the tweens keep; every later one takes nothing from the heap.
TEST_F(TutorialAllocations, AFirstLevelMatchAllocatesNothingOnceWarm) {
    Build({{0, 1, 1}, {1, 3, 2}, {1, 2, 2}, {3, 4, 4}, {4, 9, 5}});
    const auto play = [this] {
        LoadFirstLevelAndStart();
        for (int landing = 1; landing <= 5; ++landing) {
            Land(landing % 2 == 0);
        }
        SendGameEvent(GameEvent::MatchCompleted);
        runtime.StepFrames(framesPastAFade);
        SendGameEvent(GameEvent::MatchExit);
    };
    play();
    const std::uint64_t before = Bench::AllocationCount();
    play();
    // A restart in the middle of a match: loaded again without leaving.
    LoadFirstLevelAndStart();
    Land();
    LoadFirstLevelAndStart();
    Land();
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_EQ(Shown(), "1") << "it played";
}

}  // namespace
