/*
 * Checks how coroutine frames are recycled: a freed block is handed out again for a request of the
 * same size class, and blocks above the largest class bypass the cache. The first tests call the
 * pool directly, the last goes through the scheduler by killing a routine and starting another.
 * CachedBlocks is compared with an earlier reading, since other tests in the process may have left
 * blocks behind.
 */
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/routines/RoutineFramePool.hpp"
#include "engine/routines/Timing.hpp"
#include "tests/engine/routines/RoutineProbes.hpp"

using namespace Engine;
using namespace RoutineProbes;

namespace {

struct SizeCase {
    const char* name;
    std::size_t freed;
    std::size_t requested;
    bool reused;
};

class RoutinesFramePool : public testing::TestWithParam<SizeCase> {};

TEST_P(RoutinesFramePool, ReusesAFreedBlockOfTheSameSizeClass) {
    const SizeCase& c = GetParam();
    void* freed = RoutineFramePool::Allocate(c.freed);
    // The size passed here must be the one allocated with, as it selects the class the block
    // returns to.
    RoutineFramePool::Deallocate(freed, c.freed);
    void* next = RoutineFramePool::Allocate(c.requested);
    EXPECT_EQ(next == freed, c.reused);
    RoutineFramePool::Deallocate(next, c.requested);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutinesFramePool,
    testing::Values(SizeCase{"SameSize", 200, 200, true}, SizeCase{"SameClass", 130, 190, true},
                    SizeCase{"SmallerClass", 200, 100, false}, SizeCase{"LargerClass", 100, 200, false}),
    [](const testing::TestParamInfo<SizeCase>& tested) { return std::string(tested.param.name); });

TEST(RoutinesFramePool, FramesAboveTheLargestClassAreNotCached) {
    const std::size_t before = RoutineFramePool::CachedBlocks();
    // One byte over the limit is the smallest size that is not pooled.
    const std::size_t size = RoutineFramePool::kLargestPooled + 1;
    RoutineFramePool::Deallocate(RoutineFramePool::Allocate(size), size);
    EXPECT_EQ(RoutineFramePool::CachedBlocks(), before);
}

TEST(RoutinesFramePool, EndedRoutineFrameServesTheNextStart) {
    Runtime runtime;
    Frames steps;
    Timing::KillCoroutines(Timing::RunCoroutine(EveryFrame(steps)));
    const std::size_t cached = RoutineFramePool::CachedBlocks();
    // Also keeps `cached - 1` below from wrapping round, as the count is unsigned.
    ASSERT_GT(cached, 0u);
    // The same routine function needs the same frame size, so this start takes the block the
    // killed one gave back.
    const CoroutineHandle next = Timing::RunCoroutine(EveryFrame(steps));
    EXPECT_EQ(RoutineFramePool::CachedBlocks(), cached - 1);
    Timing::KillCoroutines(next);
    EXPECT_EQ(RoutineFramePool::CachedBlocks(), cached);
}

}  // namespace
